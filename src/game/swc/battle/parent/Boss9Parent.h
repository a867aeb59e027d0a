#pragma once

#include "game/gameplay/enemies/PatrollingBoss.h"
#include "game/gameplay/enemies/real/BasicEnemy.h"

namespace vh {
class Event;
}

namespace varnholt {

// The boss of the first floor: a jumper that patrols the lower screen, spills speed on every
// hit and, the first time a player ever meets it, warns of it with a tip.
class Boss9Parent : public PatrollingBoss<BasicEnemy, FloorBoss::LONG_RESUME> {
public:
    static constexpr const char* FIRST_TIP =
        "咕噜咕噜！Boss来了！小鸡小鸭们小心了，快点躲起来！它们会咬你PP的！";
    static constexpr BossPatrol::Limits PATROL{680, 100, 45, 400, -10, 3};

    Boss9Parent();
    void onSymbolBuilt() override;

protected:
    void onAddedToStage(vh::Event& event);
};

}  // namespace varnholt
