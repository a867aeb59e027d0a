#pragma once

#include "game/gameplay/enemies/ShootingEnemy.h"

namespace varnholt {

// A fixed-pattern shooter that fires two shots each time: up-left from "shooter1" and up-right
// from "shooter2", from whichever side it was spawned. It faces left.
class SideThrowDouble : public ShootingEnemy {
public:
    static constexpr double LEFT_X = 0.65;
    static constexpr double RIGHT_X = 0.7;
    static constexpr double UP = 0.65;
    static constexpr const char* MUZZLE2 = "shooter2";

    bool shootLeft = true;

    void shoot() override;
    vh::Point aimTarget(double angle = 0) override;
    vh::Point aimTarget(double angle, vh::Point from) override;
};

}  // namespace varnholt
