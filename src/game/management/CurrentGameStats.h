#pragma once

#include <cstdint>

namespace varnholt {

// The knight's stat levels for one run. The knight copies his upgrade levels from the player
// record into speed, shield, glyph, damage, luck and armor at his start and adds potion
// bonuses to them; points, oil and launch are kept for the record's shape and not used by
// the run. Two records live in Global: the first is handed to the knight at every run start.
class CurrentGameStats {
public:
    std::int32_t points = 0;
    std::int32_t speed = 0;
    std::int32_t shield = 0;
    std::int32_t glyph = 0;
    std::int32_t damage = 0;
    std::int32_t luck = 0;
    std::int32_t oil = 0;
    std::int32_t launch = 0;
    std::int32_t armor = 0;

    // Clears the points and leaves the levels.
    void reset() { points = 0; }
};

}  // namespace varnholt
