#pragma once

#include <array>
#include <vector>

#include "game/gameplay/enemies/BossPatrol.h"
#include "game/gameplay/enemies/ShootingEnemy.h"

namespace varnholt {

// The last boss of the tower: it drifts slowly about the lower screen and fires bursts of 5 to
// 9 shots of a kind drawn anew each burst, aimed at the knight or spread as a fan. Its death
// ends the story: the player record switches to endless mode, input stops, the all-cleared
// overlay opens and the game switches to the endless tower.
class Boss10Parent : public ShootingEnemy {
public:
    static constexpr BossPatrol::Limits PATROL{550, 250, 60, 550, -100, 2};
    static constexpr std::array<const char*, 4> assetToShoots{"Shuriken", "Shuriken2", "Shuriken3", "FollowShotProj"};
    static constexpr double DRIFT_ACCELERATION = 0.15;
    static constexpr int RESUME_MOVEMENT = 10;
    static constexpr int OVERLAY_DELAY = 60;
    static constexpr int ENDLESS_DELAY = 140;
    static constexpr int FAN_ANGLE = 160;
    static constexpr double AIMED_CHANCE = 0.4;

    int shootWay = 0;  // 0 aimed, 1 fan
    std::vector<vh::Point> shootPathArr;

    Boss10Parent();
    void onSymbolBuilt() override;
    void init() override;
    void commonInit() override;
    void beginShooting() override;
    void shoot() override;
    void die(MainChar* attacker, bool fromBomb = false) override;
    void timelineSpawn() override {}
    const BossPatrol& patrol() const { return patrol_; }

protected:
    void ffUpdate() override;
    void hurtFeedback(MainChar* attacker) override;

private:
    void dtResumeMovement();
    BossPatrol patrol_{PATROL};
};

}  // namespace varnholt
