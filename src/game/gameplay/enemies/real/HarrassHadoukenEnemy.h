#pragma once

#include <optional>

#include "game/gameplay/enemies/real/HadoukenEnemy.h"

namespace varnholt {

class DelayedTask;

// The dasher: after its spawn jump it steers towards the knight's side, hovers at a random
// height low on the screen (y 360 to 379) and from the hover fires a beam every
// `maxTimeBeforeShooting` hovering frames, each announced by a wind-up of `warningTime`
// frames. It turns back at the side walls and never counts in the wave count.
class HarrassHadoukenEnemy : public HadoukenEnemy {
public:
    static constexpr double STEER = 0.8;
    static constexpr double FRICTION_X = 0.88;
    static constexpr double STEER_DEAD_ZONE = 65;
    static constexpr int BEAM_FRAMES = 69;

    int currentHeight = 360;
    int warningTime = 35;
    int maxTimeBeforeShooting = 75;
    int firstAdvance = 30;
    int curTimeBeforeShooting = 0;
    std::optional<vh::Point> target;
    int maxDirChange = 45;
    int curDirChange = 2;
    bool attacking = false;
    bool resetted = false;
    vh::Ref<DelayedTask> dtShoot;

    void init() override;
    void commonInit() override;
    void commonDestroy() override;
    void timelineSpawn() override {}
    void die(MainChar* attacker, bool fromBomb = false) override;
    void setVulnerable(bool value) override;
    bool setStat(std::string_view key, double value) override;

protected:
    void ffUpdate() override;
    void enterSustain() override;
    void outOfScreen() override;
    void attack() override;
    virtual void beginShooting();

private:
    void shoot();
    void resumeIdle();
    void cancelShot();
};

}  // namespace varnholt
