#pragma once

#include <string_view>

namespace varnholt {

// Anything a stat record can be copied onto: a monster, a boss or a pickup. Each class answers
// the keys of its own fields and falls back to its base class for the others, the way numeric
// properties are answered by name; StatFieldTable does the matching for a class's own fields.
//
// Called once per key when an object starts (StatRecord::applyTo), in no particular order; a
// setter must not depend on another key having been set first.
class StatTarget {
public:
    virtual ~StatTarget() = default;
    // Return false when the key names no field of that kind; the field is then unchanged.
    virtual bool setStat(std::string_view key, double value) = 0;
    virtual bool setStat(std::string_view key, std::string_view text) = 0;
};

}  // namespace varnholt
