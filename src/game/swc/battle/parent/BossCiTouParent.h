#pragma once

#include "game/gameplay/enemies/PatrollingBoss.h"
#include "game/gameplay/enemies/real/SpikeBallRepeat.h"

namespace varnholt {

// The boss of the third floor: a thorn ball that patrols the lower screen between its spike
// attacks and spills speed on every hit.
class BossCiTouParent : public PatrollingBoss<SpikeBallRepeat, FloorBoss::LONG_RESUME> {
public:
    static constexpr BossPatrol::Limits PATROL{680, 50, 45, 400, -10, 2};

    BossCiTouParent() : PatrollingBoss(PATROL) {}
    void onSymbolBuilt() override;
};

}  // namespace varnholt
