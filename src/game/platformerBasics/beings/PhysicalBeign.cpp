/*
 * Steps a being's velocity and position once a frame and answers pushes of the collision engine. A
 * push from below sets onGround; the next ffUpdate reads it to choose friction and acceleration,
 * moves the being and clears it, so the floor has to push again before each step. wasOnGround
 * keeps the state of the previous step, from which landing and leaving the ground are told.
 */
#include "game/platformerBasics/beings/PhysicalBeign.h"

#include <cmath>

#include "game/collisionEngine/events/PushEvent.h"

namespace varnholt {

namespace {
// Below this horizontal speed a being stands still.
constexpr double MIN_SPEED = 0.001;
// How far a being bumping its head is pushed back down, in units.
constexpr double HEAD_BUMP = 2;
}  // namespace

double PhysicalBeign::groundFriction = 0.66;
double PhysicalBeign::airFriction = 0.998;
vh::Point PhysicalBeign::globalForce{0, 4};

PhysicalBeign::PhysicalBeign()
    : myAirFrictionX(airFriction), myAirFrictionY(airFriction), myGroundFriction(groundFriction),
      currentFriction(groundFriction) {}

void PhysicalBeign::init() {
    if (!myForce) myForce = globalForce;
    currentAcceleration = acceleration;
    currentFriction = groundFriction;
    addEventListener(PushEvent::MY_TYPE, this, &PhysicalBeign::onPushed);
    DamagingBeign::init();
}

void PhysicalBeign::goUp() { vY -= currentAcceleration; }
void PhysicalBeign::goRight() { vX += currentAcceleration; }
void PhysicalBeign::goDown() { vY += currentAcceleration; }
void PhysicalBeign::goLeft() { vX -= currentAcceleration; }

void PhysicalBeign::jump(double strength) {
    if (!onGround) return;
    if (strength == 0 || std::isnan(strength)) strength = jumpStrength;
    // Cleared at once, so that a second call before the next push from below is refused.
    onGround = false;
    vY = -strength;
}

void PhysicalBeign::onRightCol(CollisionClip*) { vX = 0; }
void PhysicalBeign::onLeftCol(CollisionClip*) { vX = 0; }

void PhysicalBeign::onBottomCol(CollisionClip*) {
    vY = 0;
    setY(y() + HEAD_BUMP);
}

void PhysicalBeign::onTopCol(CollisionClip* clip) {
    vY = 0;
    // wasOnGround changes only in ffUpdatePhysics, so a being resting on the floor does not land
    // anew every frame.
    if (!wasOnGround) onLand(clip);
    onGround = true;
}

void PhysicalBeign::onLand(CollisionClip*) { vX *= myGroundFriction; }

void PhysicalBeign::ffUpdatePhysics() {
    if (!onGround) {
        vY *= myAirFrictionY;
        vX *= myAirFrictionX;
        vY2 *= myAirFrictionY;
        vX2 *= myAirFrictionX;
        currentAcceleration = airAcceleration;
    } else {
        vX *= myGroundFriction;
        vX2 *= myGroundFriction;
        vY2 *= myGroundFriction;
        currentAcceleration = acceleration;
    }
    // Has to come before wasOnGround is overwritten at the end of the step.
    if (wasOnGround && !onGround) onUnland();
    const vh::Point force = myForce ? *myForce : globalForce;
    // Added after friction. A standing being, whose vY onTopCol has zeroed, gets 4 from the
    // default force and sinks into the floor, which can then push it again.
    vY += force.y;
    vX += force.x;
    if (vX != 0) {
        // s is the speed before the limit: with the default limit -25 becomes -20, while 0.0005
        // becomes 0, which friction alone would only approach.
        const double s = std::abs(vX);
        vX = std::copysign(std::min(s, maxWantedSpeed), vX);
        if (s < MIN_SPEED) vX = 0;
    }
    wasOnGround = onGround;
}

void PhysicalBeign::ffUpdate() {
    ffUpdatePhysics();
    DamagingBeign::ffUpdate();
    setX(x() + vX2);
    setY(y() + vY2);
    onGround = false;
}

void PhysicalBeign::onPushed(PushEvent& push) {
    // The place is corrected before the handlers run, so onBottomCol adds its 2 units to the
    // corrected y.
    setX(x() + push.dX);
    setY(y() + push.dY);
    if (push.leftCol) onLeftCol(push.leftCol);
    else if (push.rightCol) onRightCol(push.rightCol);
    if (push.topCol) onTopCol(push.topCol);
    else if (push.bottomCol) onBottomCol(push.bottomCol);
}

}  // namespace varnholt
