#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vh {

// Event names interned to small numbers, so a dispatcher finds the listeners of an event by
// comparing integers instead of hashing and comparing its name. A name keeps its number for
// the life of the process; numbers start at 1 (0 means "not interned yet").
// Safe to call from any thread; an Event interns its name once and keeps the number.
class EventTypes {
public:
    using Id = std::uint32_t;

    static Id idOf(std::string_view name);
    // The id of a name already interned, 0 for a name never seen (which no listener can
    // have been registered for); never adds to the table.
    static Id find(std::string_view name);
    // The name an id stands for; the reference stays valid for the life of the process.
    static const std::string& nameOf(Id id);
};

}  // namespace vh
