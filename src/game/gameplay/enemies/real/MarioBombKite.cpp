/*
 * Steers a gravity-free shooter by comparing a stored offset with a dead zone on each axis. The
 * steering runs before every base step, even while shooting, so a halt is made by setting the
 * acceleration to 0 and restoring it after the shot.
 */
#include "game/gameplay/enemies/real/MarioBombKite.h"

#include "game/gameplay/controllable/MainChar.h"
#include "platform/core/Rng.h"

namespace varnholt {

void MarioBombKite::init() {
    ShootingEnemy::init();
    target = {0, 0};
}

void MarioBombKite::commonInit() {
    ShootingEnemy::commonInit();
    // At 1, the first steering step picks a target at once.
    curDirChange = 1;
    if (myForce) myForce->y = 0;
    myAirFrictionX = 0.95;
    myAirFrictionY = 0.85;
    airAcceleration = STEER;
    currentAcceleration = STEER;
}

void MarioBombKite::steer() {
    if (--curDirChange == 0) {
        const double knightX = MainChar::instance ? MainChar::instance->x() : x();
        // This is an offset from the position at aiming time and is not shortened as the kite
        // moves; the height aimed at is 200 to 400.
        target = {knightX - x(), 200 + vh::Rng::next() * 200 - y()};
        curDirChange = maxDirChange;
    }
    if (target.x > DEAD_ZONE)
        goRight();
    else if (target.x < -DEAD_ZONE)
        goLeft();
    // At y 300 an offset of -200 would aim at 100, so it becomes -130, which is y 170.
    if (y() + target.y < CEILING) target.y = CEILING - y();
    if (target.y > DEAD_ZONE)
        goDown();
    else if (target.y < -DEAD_ZONE)
        goUp();
}

void MarioBombKite::ffUpdate() {
    steer();
    ShootingEnemy::ffUpdate();
}

void MarioBombKite::beginShooting() {
    vX = 0;
    vY = 0;
    currentAcceleration = 0;
    ShootingEnemy::beginShooting();
}

void MarioBombKite::shoot() {
    makeDelay([this] { currentAcceleration = STEER; }, RESUME_FRAMES);
    ShootingEnemy::shoot();
}

}  // namespace varnholt
