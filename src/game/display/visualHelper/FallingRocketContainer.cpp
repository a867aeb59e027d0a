/*
 * Throws the rocket sideways at 2 to 5 units, left or right with equal chance, and lets it spin
 * and fall.
 */
#include "game/display/visualHelper/FallingRocketContainer.h"

#include "platform/core/Rng.h"

namespace varnholt {

namespace {
constexpr double GRAVITY = 0.88;
constexpr double FRICTION = 0.99;
constexpr double SHRINK = 0.7;
constexpr double GONE_Y = 1000;
}  // namespace

void FallingRocketContainer::init() {
    vX = 2 + 3 * vh::Rng::next();
    if (vh::Rng::next() < 0.5) vX = -vX;
    vR = 0.6 * vX;
    setScaleX(scaleX() * SHRINK);
    setScaleY(scaleY() * SHRINK);
    DisplayedBeign::init();
}

void FallingRocketContainer::ffUpdate() {
    DisplayedBeign::ffUpdate();
    setRotation(rotation() + vR);
    // Gravity comes before friction, so the fall speed levels off near 0.88 * 0.99 / 0.01, about
    // 87.
    vY += GRAVITY;
    vY *= FRICTION;
    if (y() > GONE_Y) destroy();
}

}  // namespace varnholt
