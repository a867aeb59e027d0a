/*
 * Runs the last boss through patrol, bursts and death. Each frame the patrol steps before the
 * inherited update; beginShooting halts the boss and settles the burst's length, aim and
 * projectile, which shoot then uses shot by shot. die switches the shared game state to endless
 * mode at once and leaves the overlay and the change of tower to delayed tasks.
 */
#include "game/swc/battle/parent/Boss10Parent.h"

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/display/framer/DelayedTask.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/gameplay/enemies/FloorBoss.h"
#include "game/management/FPI.h"
#include "game/management/GameplayMain.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {
constexpr int MIN_BURST = 5, BURST_SPREAD = 5;
constexpr double FRICTION_X = 0.95, FRICTION_Y = 0.85, GROUND_FRICTION = 0.95;
}  // namespace

Boss10Parent::Boss10Parent() { patrol_.start(*this, 1); }

void Boss10Parent::onSymbolBuilt() {
    ShootingEnemy::onSymbolBuilt();
    setFrameScript(10, [this] { stop(); });
    setFrameScript(30, [this] { stop(); });
    setFrameScript(49, [this] { playFrom("idle"); });
    setFrameScript(50, [this] { stop(); });
}

void Boss10Parent::init() {
    ShootingEnemy::init();
    patrol_.target = vh::Point();
}

void Boss10Parent::commonInit() {
    ShootingEnemy::commonInit();
    play();
    patrol_.curDirChange = 1;
    // myForce is this being's own copy, so removing its vertical pull leaves globalForce and the
    // other beings alone.
    if (myForce) myForce->y = 0;
    myAirFrictionX = FRICTION_X;
    myAirFrictionY = FRICTION_Y;
    myGroundFriction = GROUND_FRICTION;
    // Both are set because ffUpdatePhysics copies airAcceleration over currentAcceleration on
    // every step in the air; the second alone would be lost.
    airAcceleration = currentAcceleration = DRIFT_ACCELERATION;
}

void Boss10Parent::ffUpdate() {
    patrol_.step(*this);
    ShootingEnemy::ffUpdate();
}

void Boss10Parent::hurtFeedback(MainChar* attacker) {
    if (attacker) spillCash(FloorBoss::spillFor(*this, *attacker));
    ShootingEnemy::hurtFeedback(attacker);
}

void Boss10Parent::beginShooting() {
    // The cast drops the fraction: a draw of 0.5 gives 5 + 2 = 7 shots.
    const int n = MIN_BURST + static_cast<int>(BURST_SPREAD * vh::Rng::next());
    burstNumber = curBurstNumber = n;
    if (vh::Rng::next() < AIMED_CHANCE) {
        shootWay = 0;
    } else {
        shootWay = 1;
        shootPathArr = getSectorArr(n, FAN_ANGLE);
    }
    // A draw of 0.6 gives 2.4, so index 2, "Shuriken3"; the min below keeps a draw of 1 on the
    // last kind.
    const auto pick = static_cast<std::size_t>(vh::Rng::next() * assetToShoots.size());
    setProjectileKind(assetToShoots[std::min(pick, assetToShoots.size() - 1)]);
    vX = vY = 0;
    // With no acceleration goUp, goRight and the like add nothing, so they cannot set the boss
    // moving until dtResumeMovement runs.
    airAcceleration = currentAcceleration = 0;
    ShootingEnemy::beginShooting();
}

void Boss10Parent::dtResumeMovement() { airAcceleration = currentAcceleration = DRIFT_ACCELERATION; }

void Boss10Parent::shoot() {
    // Every shot asks for this, so the drift can return after the first one while the burst is
    // still going on.
    makeDelay([this] { dtResumeMovement(); }, RESUME_MOVEMENT);
    if (isDead) return;
    playShootFrame();
    const vh::Point muzzle = muzzlePoint();
    // With curBurstNumber at 7 the shot takes entry 6 of the fan; an index outside the fan falls
    // back to aiming.
    const int index = curBurstNumber - 1;
    const vh::Point v = shootWay == 1 && index >= 0 && index < static_cast<int>(shootPathArr.size())
                            ? shootPathArr[static_cast<std::size_t>(index)]
                            : aimTarget();
    shootProjectile(v.x, v.y, muzzle);
    shootVerif();
}

void Boss10Parent::die(MainChar* attacker, bool fromBomb) {
    // A second call must not open the overlay or change the tower again.
    if (isDead || isInCache) return;
    // Cleared as every floor boss does, so that the next boss wave's drops are not held back.
    GameplayMain::inBoss = false;
    ShootingEnemy::die(attacker, fromBomb);
    if (Global::gameStats) {
        Global::gameStats->infiniteMode = true;
        Global::gameStats->maxRecord = 0;
    }
    Global::infiniteMode = true;
    // The run ends by the overlay alone: no lava, monster or shot may kill the knight now.
    if (MainChar::instance) MainChar::instance->storyCleared = true;
    PlayerInterface::disablePlayer();
    // Both tasks capture nothing and look up their targets when they run, so they do not need this
    // boss to exist by then.
    DelayedTask::create([] {
        if (Varnholt* shell = Varnholt::instance()) shell->showAllClearedPanel();
    }, OVERLAY_DELAY);
    DelayedTask::create([] {
        if (Global::fpi) Global::fpi->changeToInfiniteMode();
    }, ENDLESS_DELAY);
}

}  // namespace varnholt
