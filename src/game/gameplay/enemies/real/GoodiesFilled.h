#pragma once

#include "game/gameplay/enemies/BasicNinjaEnemy.h"

namespace varnholt {

// The treasure carrier ("goodies_filled") that the bonus timers send in from a side wall: it
// crosses the screen bobbing, ignores bombs, and killed by the knight bursts into three to
// five pickups - at most one heart, the rest gold bags whose levels grow with the shield
// upgrade.
class GoodiesFilled : public BasicNinjaEnemy {
public:
    static constexpr double BOB_STEP = 0.16;
    static constexpr double BOB = 2;
    static constexpr const char* HEART = "objects.LifeUp";
    static constexpr const char* GOLD_BAG = "objects.goldBagClip";

    double ref = 0;

    void commonInit() override;
    void hurt(double amount, MainChar* attacker, bool force = false, bool fromBomb = false) override;
    void die(MainChar* attacker, bool fromBomb = false) override;

protected:
    void ffUpdate() override;
    void spawnLifePack() override;
};

}  // namespace varnholt
