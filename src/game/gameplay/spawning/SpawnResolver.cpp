/*
 * Computes where a monster enters the stage and with what velocity. resolve() runs the steps in a
 * fixed order because later ones need the x: it decides the "auto" y, the mirroring of the angle
 * and the quarter turn at a wall. Words are matched against the keywords first, and what is left
 * over is read as a range, except for the direction, which has no range form. The functions keep
 * no state of their own, but they advance the shared generator, so reordering calls changes every
 * later draw.
 */
#include "game/gameplay/spawning/SpawnResolver.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/spawning/SVO.h"
#include "game/gameplay/spawning/SpawnText.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {

// Pi to five decimals, as the launch formula is balanced for, and a quarter turn of it.
constexpr double PI = 3.14159;
// Exactly half of PI above; the two must change together, or wall launches would no longer line up
// with the degree conversion.
constexpr double QUARTER_TURN = 1.570795;

// "auto" y away from the walls.
constexpr double AUTO_Y_TIMELINE = 560;
constexpr double AUTO_Y_INDEPENDENT = 500;

// The timeline's "random" direction keeps the angle near the left wall and mirrors it near
// the right one, so that such monsters lean into the tower.
constexpr double RANDOM_DIRECTION_LEFT_X = 175;
constexpr double RANDOM_DIRECTION_RIGHT_X = 545;
// The dividing line for "outward" and "inward". An x of exactly 360 lies on neither side, so both
// words leave the angle unmirrored there.
constexpr double MID_X = 360;

double r() { return vh::Rng::next(); }

double rangeValue(SpawnText::Field field, std::string_view word) {
    // The text is parsed anew at each call, and one random draw is used even for a malformed text.
    return SpawnText::drawRange(SpawnText::parseRange(field, word));
}

bool isTimeline(SpawnResolver::Column column) { return column == SpawnResolver::Column::Timeline; }

}  // namespace

bool SpawnResolver::chooseRightSide(std::string_view fixedSide) {
    // A fixed side uses no draw, so the generator's sequence differs between descriptions with and
    // without one.
    if (!fixedSide.empty()) return fixedSide == SVO::RIGHT;
    return r() > 0.5;
}

double SpawnResolver::getXtoSpawn(Column column, std::string_view word, std::string_view fixedSide) {
    if (word == SVO::RANDOM) {
        static constexpr std::string_view PICKS[] = {SVO::CENTER, SVO::BOTTOM, SVO::CORNERS, SVO::SIDES};
        // r = 0.6 gives 2.4 and picks "corners". The list does not hold "random", so the call
        // below goes only one level deep, and "bottomSides" is never picked.
        const auto index = std::min<std::size_t>(static_cast<std::size_t>(r() * 4), 3);
        return getXtoSpawn(column, PICKS[index], fixedSide);
    }
    if (word == SVO::CENTER) return 255 + 215 * r();
    if (word == SVO::BOTTOM) return 30 + 660 * r();
    // The side is drawn before the place within it: 475 to 690 on the right, 30 to 245 on the
    // left.
    if (word == SVO::BOTTOM_SIDES) return chooseRightSide(fixedSide) ? 475 + 215 * r() : 30 + 215 * r();
    if (word == SVO::CORNERS) return chooseRightSide(fixedSide) ? 635 + 55 * r() : 30 + 55 * r();
    if (word == SVO::SIDES) return chooseRightSide(fixedSide) ? RIGHT_WALL_X : LEFT_WALL_X;
    // A range can reach a wall too: "742-742" yields exactly 742, which later steps treat as a
    // right wall spawn. The left wall cannot be reached this way, since a range never gives a
    // negative number.
    return rangeValue(SpawnText::Field::X, word);
}

double SpawnResolver::getYtoSpawn(Column column, std::string_view word, double x) {
    if (word == SVO::AUTO) {
        // Wall spawns start at a height between 150 and 450; elsewhere "auto" is a constant below
        // the stage's bottom edge and uses no draw.
        if (isSideSpawn(x)) return 150 + 300 * r();
        return isTimeline(column) ? AUTO_Y_TIMELINE : AUTO_Y_INDEPENDENT;
    }
    if (word == SVO::OVER) return -30;
    if (word == SVO::HIGH) return 150 + 110 * r();
    if (word == SVO::MID) return 250 + 110 * r();
    if (word == SVO::LOW) return 350 + 110 * r();
    return rangeValue(SpawnText::Field::Y, word);
}

// The tilt is never negative here; getDirectionToSpawn() gives it its sign afterwards.
double SpawnResolver::getAngleToSpawn(Column column, std::string_view word) {
    if (word == SVO::ANGLE_ALMOST_NULL) return 1 + r();
    if (word == SVO::ANGLE_VERY_LIGHT) return 1 + 4 * r();
    if (word == SVO::ANGLE_LIGHT) return isTimeline(column) ? 3 + 8 * r() : 1 + 10 * r();
    if (word == SVO::ANGLE) return isTimeline(column) ? 10 + 15 * r() : 10 + 5 * r();
    if (word == SVO::ANGLE_HEAVY) return 24 + 15 * r();
    if (word == SVO::RANDOM) return 40 * r();
    return rangeValue(SpawnText::Field::Angle, word);
}

double SpawnResolver::getDirectionToSpawn(Column column, double angle, std::string_view word, double x) {
    if (word == SVO::OUTWARD) return x < MID_X ? -angle : angle;
    if (word == SVO::INWARD) return x > MID_X ? -angle : angle;
    if (word == SVO::LEFT) return -angle;
    if (word == SVO::RIGHT) return angle;
    if (word == SVO::RANDOM) {
        if (isTimeline(column)) {
            // With an angle of 12, x = 100 keeps 12 and x = 600 gives -12, both without a draw.
            // Only an x from 175 to 545 goes on to the coin below.
            if (x < RANDOM_DIRECTION_LEFT_X) return angle;
            if (x > RANDOM_DIRECTION_RIGHT_X) return -angle;
        }
        return r() > 0.5 ? -angle : angle;
    }
    SpawnText::reportOnce(SpawnText::Field::Direction, word, "is no direction keyword; the angle stays unmirrored");
    return angle;
}

// The column is unnamed because both columns share these speeds. The words do not rank by speed:
// "aver" spans 16 to 28, "over" only 18 to 22.
double SpawnResolver::getSpeedToSpawn(Column, std::string_view word) {
    if (word == SVO::SOLOW) return 5 + 2 * r();
    if (word == SVO::LOW) return 8 + 3 * r();
    if (word == SVO::MID) return 10 + 5 * r();
    if (word == SVO::HIGH) return 15 + 4 * r();
    if (word == SVO::OVER) return 18 + 4 * r();
    if (word == SVO::AVER) return 16 + 12 * r();
    return rangeValue(SpawnText::Field::Speed, word);
}

double SpawnResolver::launchAngle(double angleDegrees, double x) {
    // Since y grows downward, straight up is -90 degrees, hence the subtraction. For an angle of 0
    // the quarter turn gives 0 radians at the left wall, straight toward +x, and -3.14159 at the
    // right wall, straight toward -x.
    double a = (angleDegrees - 90) / 180 * PI;
    if (x == RIGHT_WALL_X) a -= QUARTER_TURN;
    else if (x == LEFT_WALL_X) a += QUARTER_TURN;
    return a;
}

SpawnResolver::Launch SpawnResolver::resolve(Column column, const SVO& description) {
    Launch launch;
    // Each draw has its own statement, which fixes the order in which they take numbers from the
    // generator.
    launch.x = getXtoSpawn(column, description.spawnX, description.fixedSide);
    launch.sideSpawn = isSideSpawn(launch.x);
    launch.y = getYtoSpawn(column, description.spawnY, launch.x);
    const double d = getAngleToSpawn(column, description.jumpAngle);
    launch.angleDegrees = getDirectionToSpawn(column, d, description.jumpDirection, launch.x);
    launch.angle = launchAngle(launch.angleDegrees, launch.x);
    launch.speed = getSpeedToSpawn(column, description.jumpSpeed);
    launch.vX = launch.speed * std::cos(launch.angle);
    launch.vY = launch.speed * std::sin(launch.angle);
    return launch;
}

}  // namespace varnholt
