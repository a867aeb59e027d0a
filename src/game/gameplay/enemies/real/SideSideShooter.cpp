/*
 * Fires level shots to a side fixed at spawn and moves the hovering shooter with tweens instead of
 * velocity. The height is the sum of two tweened values, a small bob and a slow drift, which
 * `sustainRefresh` adds up. The wander in x and the drift each start their successor on
 * completion, so `enterSustain` has to launch them only once.
 */
#include "game/gameplay/enemies/real/SideSideShooter.h"

#include <algorithm>

#include "game/SoundManager.h"
#include "platform/core/Rng.h"
#include "platform/tween/FrameTweens.h"

namespace varnholt {

namespace {
constexpr const char* PLAYING = "playing";
}

void SideSideShooter::commonInit() {
    // The side is settled before the base setup runs, so any aim taken there already has it.
    shootLeft = !faceSpawnSide();
    ShootingEnemy::commonInit();
}

vh::Point SideSideShooter::aimTarget(double) { return {(shootLeft ? -1 : 1) * projectileSpeed, 0}; }

vh::Point SideSideShooter::aimTarget(double angle, vh::Point) { return aimTarget(angle); }

void SideSideShooter::shoot() {
    if (isDead) return;
    playShootFrame();
    SoundManager::addSound("fireball_02");
    const vh::Point v = aimTarget();
    vh::Point start(x(), y());
    if (getChildByName(MUZZLE)) {
        start = muzzlePoint();
        // Shifts the start by up to 20 pixels up or down; without a muzzle child the shot leaves
        // from the shooter's own position, unshifted.
        start.y += SPREAD - vh::Rng::next() * 2 * SPREAD;
    }
    shootProjectile(v.x, v.y, start);
    shootVerif();
}

void SideSideShooter::enterSustain() {
    startingX = x();
    currentY1 = 0;
    // Bob 0 plus the present height makes the first refresh leave y where it is.
    currentY2 = y();
    if (myForce) myForce->y = 0;
    vY = 0;
    gtSustain = vh::FrameTweens::to([this] { return currentY1; }, [this](double v) { currentY1 = v; }, BOB_FRAMES, BOB,
                                    vh::FrameTweenOptions().mode(PLAYING).ease(vh::Easing::cubicInOut).reflect().repeat(0),
                                    this);
    changeX();
    changePosition();
}

void SideSideShooter::changeX() {
    // Measured from `startingX`, not the current x, so the wander cannot creep away. From 35 the
    // range 20 to 50 is cut to 30 to 50.
    const double goal = std::clamp(startingX - WANDER + vh::Rng::next() * 2 * WANDER, MIN_X, MAX_X);
    const double frames = 50 + vh::Rng::next() * 50;
    gtSustain2 = vh::FrameTweens::to([this] { return x(); }, [this](double v) { setX(v); }, frames, goal,
                                     vh::FrameTweenOptions().mode(PLAYING).ease(vh::Easing::sineInOut).onComplete(
                                         [this] { changeX(); }),
                                     this);
}

void SideSideShooter::changePosition() {
    const double height = 225 + vh::Rng::next() * 175;
    // A new drift takes 60 to 120 frames whatever the distance, so longer ones move faster.
    const double frames = 60 + vh::Rng::next() * 60;
    gtChangePos = vh::FrameTweens::to([this] { return currentY2; }, [this](double v) { currentY2 = v; }, frames, height,
                                      vh::FrameTweenOptions().mode(PLAYING).ease(vh::Easing::cubicInOut).onComplete(
                                          [this] { changePosition(); }),
                                      this);
}

void SideSideShooter::sustainRefresh() { setY(currentY1 + currentY2); }

void SideSideShooter::commonDestroy() {
    // Killed before the base cleanup, since its callbacks use `this` and its completion would
    // start another drift.
    if (gtChangePos) gtChangePos->kill();
    gtChangePos.reset();
    ShootingEnemy::commonDestroy();
}

}  // namespace varnholt
