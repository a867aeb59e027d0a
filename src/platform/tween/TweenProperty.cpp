/*
 * Supplies a missing start value; after a failed read start equals end, so the interpolated
 * difference is zero.
 */
#include "platform/tween/TweenProperty.h"

#include <cstdio>

namespace vh {

double TweenProperty::readFrom(const PropertyHost& host) const {
    double value = 0;
    if (host.readProperty(name, value)) return value;
    std::fprintf(stderr, "tween: the target has no property \"%s\"; it stays as it is\n", name.c_str());
    return to;
}

}  // namespace vh
