#pragma once

#include "game/gameplay/enemies/ShootingEnemy.h"

namespace varnholt {

// A fixed-pattern shooter that fires three shots each time at 0.7 of its record's speed: up-left
// (-135 degrees) from "shooter1", up-right (-45) from "shooter2", straight up (-90) from
// "shooter3". It faces left.
class ShooterTriple : public ShootingEnemy {
public:
    static constexpr double SPEED_FACTOR = 0.7;
    static constexpr const char* MUZZLE2 = "shooter2";
    static constexpr const char* MUZZLE3 = "shooter3";

    vh::Point speeds1, speeds2, speeds3;

    void init() override;
    void shoot() override;
};

}  // namespace varnholt
