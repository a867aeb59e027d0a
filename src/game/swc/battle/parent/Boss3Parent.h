#pragma once

#include "game/gameplay/enemies/PatrollingBoss.h"
#include "game/gameplay/enemies/real/FlyingEnemy.h"

namespace varnholt {

// The boss of the second floor: a flyer that patrols the lower screen and spills speed on
// every hit; its floor resumes 60 frames after its death.
class Boss3Parent : public PatrollingBoss<FlyingEnemy, FloorBoss::SHORT_RESUME> {
public:
    static constexpr BossPatrol::Limits PATROL{680, 50, 45, 400, -10, 2};
    static constexpr int LOOP_FRAME = 10;

    Boss3Parent() : PatrollingBoss(PATROL) {}
    void onSymbolBuilt() override;
};

}  // namespace varnholt
