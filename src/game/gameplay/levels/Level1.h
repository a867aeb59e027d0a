#pragma once

#include <array>
#include <cstdint>

#include "game/gameplay/levels/Level.h"

namespace varnholt {

// The story tower: 25,000 m in eleven floors, each closed by a door marker at which the floor's
// boss comes out until it has been beaten once. The wave list and the filler list are laid out
// in metres, entry i of both covering span i of the tower, so the monsters of a stretch come
// while the knight climbs through it and grow stronger floor by floor.
class Level1 : public Level {
public:
    // Metres of tower covered by entry i of the wave list and of the filler list.
    static constexpr std::array<std::int32_t, 30> spawnSpanArray = {
        250, 250, 250, 250, 250, 250, 375,  375,  415,  415,  420,  580,  580,  590,  750,
        750, 750, 830, 830, 840, 1165, 1165, 1170, 1330, 1330, 1340, 1875, 1875, 1875, 1875};
    // Spans per floor, from the bottom; the door of a floor stands at the sum of the spans up
    // to its last one.
    static constexpr std::array<int, 11> FLOOR_SPANS = {2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4};
    // The wave list's last entry, past the top of the tower, holds a single ticket.
    static constexpr std::int32_t TOP_ENTRY_WIDTH = 1;
    // The one entry of the final-boss list (step 1, never selected).
    static constexpr std::int32_t FINAL_BOSS_WIDTH = 250;

protected:
    // Builds the wave list, the filler list and the final-boss list, puts them in their steps,
    // then the door markers and the height, all read from the spans. Nothing in it is random.
    void setTimeline() override;

private:
    static StepList waveList();
    static StepList fillerList();
    static StepList finalBossList();
};

}  // namespace varnholt
