#pragma once

#include <optional>
#include <string>

#include "platform/core/PropertyHost.h"

namespace vh {

// One numeric property of a tween: its name on the target, the value it goes to and,
// optionally, the value it starts from (read from the target when the tween starts if not
// given).
struct TweenProperty {
    TweenProperty(std::string name, double to) : name(std::move(name)), to(to) {}
    TweenProperty(std::string name, double to, double from) : name(std::move(name)), to(to), from(from) {}

    // The property's value on the target, for a start value not given. A target without
    // the property gives `to` (so the tween leaves it where it ends) and a line on stderr.
    double readFrom(const PropertyHost& host) const;

    std::string name;
    double to = 0;
    std::optional<double> from;
};

}  // namespace vh
