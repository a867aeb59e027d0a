/*
 * Runs a hovering beam attacker on two countdowns, one for re-aiming and one for shooting. Each
 * frame it steers or brakes, settles the hover, counts down to the wind-up and then lets the base
 * step move it. `beginShooting` delays `shoot`, which reaches `attack` through
 * `setVulnerable(false)`, and `attack` in turn delays `resumeIdle`. Both delays share `dtShoot`,
 * so at most one of them is pending.
 */
#include "game/gameplay/enemies/real/HarrassHadoukenEnemy.h"

#include "game/SoundManager.h"
#include "game/display/framer/DelayedTask.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/management/StatFieldTable.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {
const StatFieldTable<HarrassHadoukenEnemy>& fields() {
    static const StatFieldTable<HarrassHadoukenEnemy> table{
        {"warningTime", &HarrassHadoukenEnemy::warningTime},
        {"maxTimeBeforeShooting", &HarrassHadoukenEnemy::maxTimeBeforeShooting},
        {"firstAdvance", &HarrassHadoukenEnemy::firstAdvance},
        {"currentHeight", &HarrassHadoukenEnemy::currentHeight},
        {"maxDirChange", &HarrassHadoukenEnemy::maxDirChange},
    };
    return table;
}
}  // namespace

bool HarrassHadoukenEnemy::setStat(std::string_view key, double value) {
    return fields().set(*this, key, value) || HadoukenEnemy::setStat(key, value);
}

void HarrassHadoukenEnemy::init() {
    HadoukenEnemy::init();
    sustainLateralMove = "follow";
}

void HarrassHadoukenEnemy::commonInit() {
    // With the defaults, 75 - 35 - 30 leaves 10 hovering frames before the first wind-up; `attack`
    // later reloads 40, without `firstAdvance`.
    curTimeBeforeShooting = maxTimeBeforeShooting - warningTime - firstAdvance;
    currentHeight = static_cast<int>(360 + vh::Rng::next() * 20);
    HadoukenEnemy::commonInit();
    play();
    airAcceleration = STEER;
    myAirFrictionX = FRICTION_X;
    if (myForce) myForce->y *= 1.2;
}

void HarrassHadoukenEnemy::ffUpdate() {
    if (--curDirChange == 0) {
        target = MainChar::instance ? getTarget() : vh::Point(0, 0);
        curDirChange = maxDirChange;
    }
    // Steering waits until the jump has nearly stopped rising; during the rise or an attack the
    // sideways speed loses a tenth each frame instead.
    if (vY >= -1 && !attacking) {
        // The target is read as an offset: its sign picks the side, and within 65 pixels neither
        // direction is pressed.
        if (target && target->x > STEER_DEAD_ZONE) {
            goRight();
            setScaleX(-SCALE);
        } else if (target && target->x < -STEER_DEAD_ZONE) {
            goLeft();
            setScaleX(SCALE);
        }
    } else {
        vX *= 0.9;
    }
    // y grows downward, so the hover starts once the monster is below its height and no longer
    // rising.
    if (y() > currentHeight && vY >= 0) {
        if (!sustaining) {
            sustaining = true;
            enterSustain();
        }
        // Done once until `setVulnerable(true)` clears `resetted`; zero gravity is what holds the
        // hover.
        if (!resetted) {
            if (myForce) myForce->y = 0;
            resetted = true;
            if (frameOfLabel("idle") > 0) playFrom("idle");
        }
        // The test for exactly 0 starts one wind-up per countdown; the counter then runs negative
        // until `attack` reloads it.
        if (--curTimeBeforeShooting == 0) beginShooting();
    }
    HadoukenEnemy::ffUpdate();
}

void HarrassHadoukenEnemy::enterSustain() {
    HadoukenEnemy::enterSustain();
    airAcceleration = STEER;
    myAirFrictionX = FRICTION_X;
}

void HarrassHadoukenEnemy::beginShooting() {
    if (frameOfLabel("prepAttack") > 0) playFrom("prepAttack");
    // A wind-up that starts before the beam's 69 frames are over replaces the pending return to
    // idle. With the defaults it comes after 40 hovering frames, and 35 more make the 75 between
    // beams.
    cancelShot();
    dtShoot = makeDelay([this] { shoot(); }, warningTime);
    attacking = true;
}

void HarrassHadoukenEnemy::shoot() { setVulnerable(false); }

void HarrassHadoukenEnemy::attack() {
    HadoukenEnemy::attack();
    // Undoes the upward kick of the base attack, so the monster stays at its height while firing.
    vY = 0;
    if (myForce) myForce->y = 0;
    curTimeBeforeShooting = maxTimeBeforeShooting - warningTime;
    cancelShot();
    dtShoot = makeDelay([this] { resumeIdle(); }, BEAM_FRAMES);
    attacking = true;
    SoundManager::addSound("laser_beam");
}

void HarrassHadoukenEnemy::resumeIdle() {
    dtShoot.reset();
    if (frameOfLabel("idle") > 0) playFrom("idle");
    attacking = false;
    setVulnerable(true);
}

void HarrassHadoukenEnemy::setVulnerable(bool value) {
    if (value) resetted = false;
    HadoukenEnemy::setVulnerable(value);
}

void HarrassHadoukenEnemy::outOfScreen() {
    if (x() > 760 || x() < -40) {
        // A side wall only makes the next frame re-aim; the other edges are left to the base
        // class.
        curDirChange = 1;
        return;
    }
    HadoukenEnemy::outOfScreen();
}

void HarrassHadoukenEnemy::cancelShot() {
    if (dtShoot) {
        // Disabled first, because dropping this reference alone does not stop a delay that is
        // still held elsewhere.
        dtShoot->setEnabled(false);
        dtShoot.reset();
    }
}

void HarrassHadoukenEnemy::die(MainChar* attacker, bool fromBomb) {
    // The delayed call captures `this`, so it must not fire once the monster is dead;
    // `commonDestroy` does the same for parking.
    cancelShot();
    HadoukenEnemy::die(attacker, fromBomb);
}

void HarrassHadoukenEnemy::commonDestroy() {
    cancelShot();
    HadoukenEnemy::commonDestroy();
}

}  // namespace varnholt
