#pragma once

#include "game/gameplay/enemies/PatrollingBoss.h"
#include "game/gameplay/enemies/real/SideSideShooter.h"

namespace varnholt {

// The boss of the fifth floor: a side shooter that patrols the lower screen and lobs each shot
// up and to the right, whichever way it faces.
class Boss7Parent : public PatrollingBoss<SideSideShooter, FloorBoss::LONG_RESUME> {
public:
    static constexpr BossPatrol::Limits PATROL{550, 250, 45, 550, -100, 3};
    static constexpr double SHOT_VX = 2, SHOT_VY = -2, SHOT_DX = 10, SHOT_DY = -10;

    Boss7Parent() : PatrollingBoss(PATROL) {}
    void onSymbolBuilt() override;
    void shoot() override;
};

}  // namespace varnholt
