#pragma once

#include "game/gameplay/enemies/ShootingEnemy.h"

namespace varnholt {

// The follow shooter: drifts after the knight within a band of heights (never aiming above
// y 170), re-aiming every `maxDirChange` frames, and halts from its warning until 10 frames
// after a shot to fire aimed bursts.
class MarioBombKite : public ShootingEnemy {
public:
    static constexpr double STEER = 0.15;
    static constexpr double DEAD_ZONE = 40;
    static constexpr double CEILING = 170;
    static constexpr int RESUME_FRAMES = 10;

    int maxDirChange = 60;
    int curDirChange = 1;
    vh::Point target;

    void init() override;
    void commonInit() override;
    void beginShooting() override;
    void shoot() override;

protected:
    void ffUpdate() override;
    // The steering of one frame towards `target` (re-aiming when due).
    void steer();
};

}  // namespace varnholt
