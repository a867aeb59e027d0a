#pragma once

#include "game/gameplay/enemies/projectiles/BasicProjectile.h"

namespace varnholt {

// A projectile in a straight line: two moves of its velocity a frame, with the screen tests
// between them (parked once past y 600 going down, y -120 going up, x 760 or x -40).
class StraightProjectile : public BasicProjectile {
protected:
    void ffUpdate() override;
    // The two moves and the tests; false when the projectile was parked.
    bool straightStep();
};

}  // namespace varnholt
