/*
 * Gives a being constant downward gravity, then after each physics step tests its middle and x
 * against the play area and calls an overridable exit hook.
 */
#include "game/gameplay/controllable/BasicNinja.h"

namespace varnholt {

void BasicNinja::init() {
    AvatarizedPhysicalBeign::init();
    myForce = vh::Point(myForce ? myForce->x : 0, GRAVITY);
}

void BasicNinja::ffUpdate() {
    AvatarizedPhysicalBeign::ffUpdate();
    if (ended()) return;
    const double middle = y() - height() / 2;
    if ((middle > LOW_EDGE && vY > 0) || (middle < HIGH_EDGE && vY < 0) || x() > RIGHT_EDGE || x() < LEFT_EDGE)
        outOfScreen();
}

void BasicNinja::outOfScreen() { destroy(); }

}  // namespace varnholt
