#pragma once

#include "game/gameplay/enemies/ShootingEnemy.h"

namespace varnholt {

// A fixed-pattern shooter that fires up and away to one side: spawned in the left half it faces
// right and fires up-right, otherwise up-left. The side is decided once, at spawn.
class SideThrow : public ShootingEnemy {
public:
    static constexpr double DIAGONAL = 0.65;
    bool shootLeft = true;

    void commonInit() override;
    vh::Point aimTarget(double angle = 0) override;
    vh::Point aimTarget(double angle, vh::Point from) override;
};

}  // namespace varnholt
