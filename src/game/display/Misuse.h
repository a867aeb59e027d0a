#pragma once

#include <cassert>
#include <cstdio>

namespace varnholt {

// A call that breaks an engine object's contract (a programming error, not bad input):
// stops a debug build at the caller, and in a release build writes one line on stderr and
// lets the caller refuse the call.
inline void reportMisuse(const char* what) {
    std::fprintf(stderr, "varnholt: refused: %s\n", what);
    assert(!"engine object misused; see the line above");
}

}  // namespace varnholt
