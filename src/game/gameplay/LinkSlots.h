#pragma once

namespace varnholt {

// The function slots through which parts of the game reach each other (RunLinks,
// MonsterLinks): an empty slot does nothing.
struct LinkSlots {
    // Empties every slot given.
    template <class... Slots>
    static void clear(Slots&... slots) {
        ((slots = nullptr), ...);
    }
};

}  // namespace varnholt
