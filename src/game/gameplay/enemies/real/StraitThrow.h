#pragma once

#include "game/gameplay/enemies/ShootingEnemy.h"

namespace varnholt {

// A fixed-pattern shooter that fires straight up, from "shooter1" (or its own position).
// It never aims at the knight.
class StraitThrow : public ShootingEnemy {
public:
    vh::Point aimTarget(double angle = 0) override;
    vh::Point aimTarget(double angle, vh::Point from) override;
};

}  // namespace varnholt
