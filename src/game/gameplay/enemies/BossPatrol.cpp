/*
 * Steers a roaming boss by counting frames down to a new pick and pushing it towards the offset
 * stored at that pick. start primes the boss and the countdown; step then runs once a frame,
 * settles the side, picks when due and writes direction, facing and vY straight into the boss.
 * goingLeft carries the side from one pick to the next.
 */
#include "game/gameplay/enemies/BossPatrol.h"

#include <algorithm>

#include "game/Varnholt.h"
#include "game/gameplay/enemies/BasicNinjaEnemy.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {
// A pick in the middle of the stage turns the patrol round with this chance.
constexpr double MIDDLE_HALF_WIDTH = 200;
constexpr double TURN_DRAW = 0.7;
constexpr double LEFT_X = 10, RIGHT_X = 680, PICK_WIDTH = 30;
constexpr double PICK_TOP = 270, PICK_HEIGHT = 130;
constexpr double MAX_PICK_PUSH = 4;
constexpr double DEAD_ZONE = 10;
constexpr double MAX_DOWN = 2, MAX_UP = -4;
}  // namespace

// maxDirChange is declared before limits_, so it has to be read from the parameter and not from
// the member.
BossPatrol::BossPatrol(const Limits& limits) : maxDirChange(limits.period), limits_(limits) {}

void BossPatrol::start(BasicNinjaEnemy& boss, int firstPickIn) {
    boss.maxWantedSpeed = limits_.maxWantedSpeed;
    getNewTarget(boss);
    // Must follow getNewTarget, which resets the countdown to the full period; with 1 here the
    // first step picks again.
    curDirChange = firstPickIn;
}

void BossPatrol::getNewTarget(BasicNinjaEnemy& boss) {
    const double middle = Varnholt::stageWidth / 2.0;
    if (boss.x() > middle - MIDDLE_HALF_WIDTH && boss.x() < middle + MIDDLE_HALF_WIDTH && vh::Rng::next() > TURN_DRAW)
        goingLeft = !goingLeft;
    const double px = (goingLeft ? LEFT_X : RIGHT_X) + vh::Rng::next() * PICK_WIDTH;
    const double py = PICK_TOP + vh::Rng::next() * PICK_HEIGHT;
    // A boss at x 400 with a pick at 20 stores -380 and goes left until the next pick, even past
    // that point.
    target = vh::Point(px - boss.x(), py - boss.y());
    curDirChange = maxDirChange;
    boss.currentAcceleration = vh::Rng::next() * MAX_PICK_PUSH;
}

void BossPatrol::step(BasicNinjaEnemy& boss) {
    if (boss.x() > limits_.setLeftAbove)
        goingLeft = true;
    else if (boss.x() < limits_.clearLeftBelow)
        goingLeft = false;
    if (--curDirChange == 0) getNewTarget(boss);
    if (target.x > DEAD_ZONE) {
        boss.goRight();
        boss.setScaleX(-FACING_SCALE);
    } else if (target.x < -DEAD_ZONE) {
        boss.goLeft();
        boss.setScaleX(FACING_SCALE);
    }
    // Positive vY moves down: vY 1 with a push of 3 gives 4, which is cut to 2.
    if (boss.y() < limits_.moveDownBelowY && target.y > limits_.targetYAbove)
        boss.vY = std::min(boss.vY + boss.currentAcceleration, MAX_DOWN);
    else
        boss.vY = std::max(boss.vY - boss.currentAcceleration, MAX_UP);
}

}  // namespace varnholt
