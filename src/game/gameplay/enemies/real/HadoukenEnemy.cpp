/*
 * Scales the jump, gravity and friction after the base `init` has set them, and turns writes of
 * `vulnerable` into timeline jumps.
 */
#include "game/gameplay/enemies/real/HadoukenEnemy.h"

#include <algorithm>

namespace varnholt {

void HadoukenEnemy::init() {
    BasicNinjaEnemy::init();
    vY *= 1.6;
    myAirFrictionY *= 0.988;
    if (myForce) myForce->y *= 1.1;
}

void HadoukenEnemy::setVulnerable(bool value) {
    if (!value) {
        attack();
    } else if (frameOfLabel("idle") > 0) {
        playFrom("idle");
    }
}

void HadoukenEnemy::attack() {
    if (frameOfLabel("attack") > 0) playFrom("attack");
    // A faster rise is kept: -20 stays -20, while 3 becomes -15.
    vY = std::min(vY, -15.0);
}

}  // namespace varnholt
