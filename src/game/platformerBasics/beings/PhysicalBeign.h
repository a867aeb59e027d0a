#pragma once

#include <optional>

#include "game/platformerBasics/beings/DamagingBeign.h"
#include "platform/geom/Point.h"

namespace varnholt {

class PushEvent;

// A being under a constant force (gravity) with air and ground friction, a limit on its
// horizontal speed, steering, jumping and the response to pushes of the collision engine.
//
// The class-wide values are read when a being is constructed (frictions) or initialised
// (force), so changing them affects beings made afterwards.
//
// Ground state: only a push from below (onTopCol) sets onGround, and every frame step
// clears it after moving; so a being that nothing holds up is on the ground for its first
// frame only.
class PhysicalBeign : public DamagingBeign {
public:
    static double groundFriction;
    static double airFriction;
    static vh::Point globalForce;

    PhysicalBeign();

    void init() override;
    virtual void goUp();
    virtual void goRight();
    virtual void goDown();
    virtual void goLeft();
    // Only on the ground: a strength of 0 (or not a number) means jumpStrength.
    virtual void jump(double strength = 0);

    double myAirFrictionX;
    double myAirFrictionY;
    double myGroundFriction;
    // The ground friction in force, set at init.
    double currentFriction;
    bool onGround = true;
    double acceleration = 10.5;
    double airAcceleration = 2;
    double currentAcceleration = 0;
    double maxWantedSpeed = 20;
    double jumpStrength = 26;
    // Added to the velocity every frame; a copy of globalForce made by init unless a derived
    // class set its own before.
    std::optional<vh::Point> myForce;
    double vX2 = 0;
    double vY2 = 0;

protected:
    virtual void onRightCol(CollisionClip* clip);
    virtual void onBottomCol(CollisionClip* clip);
    virtual void onUnland() {}
    virtual void ffUpdatePhysics();
    virtual void onLeftCol(CollisionClip* clip);
    // The physics step: forces and friction, the move by (vX, vY) then by (vX2, vY2), then
    // onGround cleared.
    void ffUpdate() override;
    virtual void onLand(CollisionClip* clip);
    virtual void onPushed(PushEvent& push);
    virtual void onTopCol(CollisionClip* clip);

    bool wasOnGround = false;
};

}  // namespace varnholt
