/*
 * Checks how a spawn description's words for x, y, angle, direction and speed turn into numbers,
 * and how those numbers combine into a launch. The table tests feed scripted random draws through
 * the fixture, so a result can be compared with a fixed figure and a word that leaves draws unused
 * fails. Most tables run against both columns, because the timeline and independent spawners share
 * many words but differ in some ranges. The later tests resolve whole descriptions, where the
 * draws are consumed in the order x, y, angle, direction, speed, so a script has to be laid out in
 * that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/gameplay/spawning/SVO.h"
#include "game/gameplay/spawning/SpawnResolver.h"
#include "platform/core/Rng.h"

using namespace varnholt;
using Column = SpawnResolver::Column;

namespace {

// The largest double below 1, standing for the top end of a draw. Results made from it can miss
// the range's upper bound by a rounding error, which is why the tables compare with a 1e-9
// tolerance.
const double R1 = std::nextafter(1.0, 0.0);
constexpr Column BOTH[] = {Column::Timeline, Column::Independent};

const char* name(Column c) { return c == Column::Timeline ? "timeline" : "independent"; }

class SpawnResolverTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process, so it is reseeded before and after a test;
    // otherwise one test's draws would shift the numbers the next one sees.
    void SetUp() override { vh::Rng::seed(vh::Rng::DEFAULT_SEED); }
    void TearDown() override { vh::Rng::seed(vh::Rng::DEFAULT_SEED); }

    // Runs f with the draws scripted and checks that it used exactly those draws.
    template <class F>
    double drawn(std::vector<double> script, F f) {
        // Taken before the move below, after which the vector's size can no longer be relied on.
        const std::size_t count = script.size();
        vh::Rng::script(std::move(script));
        const double value = f();
        // Leftover draws mean a word consumed fewer numbers than its row lists, which would shift
        // the draws of the words after it in a full resolve.
        EXPECT_EQ(vh::Rng::global().scriptLeft(), 0u) << "the word drew fewer than " << count << " numbers";
        vh::Rng::seed(vh::Rng::DEFAULT_SEED);
        return value;
    }
};

// One row: a word, an optional fixed side, the draws it must consume and the resulting x. An empty
// fixedSide leaves the choice of side to a draw; a non-empty one removes that draw from the
// script.
struct XCase {
    const char* word;
    const char* fixedSide;
    std::vector<double> draws;
    double expected;
};

TEST_F(SpawnResolverTest, XWordsResolveAlikeForBothSpawners) {
    const XCase cases[] = {
        {"center", "", {0.0}, 255},
        {"center", "", {R1}, 470},
        {"bottom", "", {0.0}, 30},
        {"bottom", "", {R1}, 690},
        // Side-choosing words draw the side first (right when r > 0.5), then the place.
        {"bottomSides", "", {0.6, 0.0}, 475},
        {"bottomSides", "", {0.5, R1}, 245},
        {"bottomSides", "right", {R1}, 690},
        {"bottomSides", "left", {0.0}, 30},
        {"corners", "", {0.9, 0.0}, 635},
        {"corners", "", {0.1, R1}, 85},
        {"corners", "right", {R1}, 690},
        {"sides", "", {0.51}, 742},
        {"sides", "", {0.5}, -22},
        {"sides", "right", {}, 742},
        // Any other non-empty fixed side is the left one.
        {"sides", "left", {}, -22},
        {"sides", "Right", {}, -22},
        {"corners", "up", {0.0}, 30},
        // "random" picks center, bottom, corners or sides by 4r, never bottomSides.
        {"random", "", {0.0, 0.0}, 255},
        {"random", "", {0.25, 0.0}, 30},
        {"random", "", {0.5, 0.9, 0.0}, 635},
        {"random", "", {R1, 0.9}, 742},
        {"random", "left", {0.75}, -22},
        {"100-200", "", {0.0}, 100},
        {"100-200", "", {R1}, 200},
        // A word of no x keyword resolves to 0.
        {"mid", "", {0.5}, 0},
        {"Center", "", {0.5}, 0},
    };
    for (Column column : BOTH)
        for (const XCase& c : cases) {
            const double x = drawn(c.draws, [&] { return SpawnResolver::getXtoSpawn(column, c.word, c.fixedSide); });
            EXPECT_NEAR(x, c.expected, 1e-9) << name(column) << " " << c.word << " / " << c.fixedSide;
        }
}

// The draws are shared by both columns; only the expected y may differ between them.
struct YCase {
    const char* word;
    double x;
    std::vector<double> draws;
    double timeline;
    double independent;
};

// "auto" depends on x: between the walls it is a fixed 560 or 500 with no draw, and at x -22 or
// 742 it draws from 150 to 450 for both columns. The rows at 741 and 742 pin the switch to the
// right wall.
TEST_F(SpawnResolverTest, YWordsAndTheAutoDifference) {
    const YCase cases[] = {
        {"auto", 400, {}, 560, 500},
        {"auto", 741, {}, 560, 500},
        {"auto", 742, {0.0}, 150, 150},
        {"auto", -22, {R1}, 450, 450},
        {"over", 400, {}, -30, -30},
        {"high", 400, {0.0}, 150, 150},
        {"high", 400, {R1}, 260, 260},
        {"mid", 400, {0.5}, 305, 305},
        {"low", 400, {R1}, 460, 460},
        {"100-110", 400, {0.0}, 100, 100},
        {"sides", 400, {0.5}, 0, 0},
    };
    for (const YCase& c : cases) {
        // The script is passed by value, so the row's draws are still intact for the second
        // column.
        const double t = drawn(c.draws, [&] { return SpawnResolver::getYtoSpawn(Column::Timeline, c.word, c.x); });
        const double i = drawn(c.draws, [&] { return SpawnResolver::getYtoSpawn(Column::Independent, c.word, c.x); });
        EXPECT_NEAR(t, c.timeline, 1e-9) << c.word << " at x " << c.x;
        EXPECT_NEAR(i, c.independent, 1e-9) << c.word << " at x " << c.x;
    }
}

struct AngleCase {
    const char* word;
    double r;
    double timeline;
    double independent;
};

// Two words differ between the columns. "lightAngle" starts at 3 on the timeline and at 1 for the
// independent spawner, so r = 0.5 gives 3 + 4 = 7 against 1 + 5 = 6. "angle" ends at 25 against
// 15, giving 17.5 and 12.5.
TEST_F(SpawnResolverTest, AngleWordsAndTheirDifferences) {
    const AngleCase cases[] = {
        {"almostNullAngle", 0.0, 1, 1},   {"almostNullAngle", R1, 2, 2},
        {"veryLightAngle", 0.0, 1, 1},    {"veryLightAngle", R1, 5, 5},
        {"lightAngle", 0.0, 3, 1},        {"lightAngle", R1, 11, 11},
        {"lightAngle", 0.5, 7, 6},        {"angle", 0.0, 10, 10},
        {"angle", R1, 25, 15},            {"angle", 0.5, 17.5, 12.5},
        {"heavyAngle", 0.0, 24, 24},      {"heavyAngle", R1, 39, 39},
        {"random", 0.0, 0, 0},            {"random", R1, 40, 40},
        {"0", 0.5, 0, 0},                 {"20-29", R1, 29, 29},
        // A lower-case l is no keyword: angle 0.
        {"verylightAngle", 0.5, 0, 0},
    };
    for (const AngleCase& c : cases) {
        const double t = drawn({c.r}, [&] { return SpawnResolver::getAngleToSpawn(Column::Timeline, c.word); });
        const double i = drawn({c.r}, [&] { return SpawnResolver::getAngleToSpawn(Column::Independent, c.word); });
        EXPECT_NEAR(t, c.timeline, 1e-9) << c.word << " r " << c.r;
        EXPECT_NEAR(i, c.independent, 1e-9) << c.word << " r " << c.r;
    }
}

// The columns have separate scripts because "random" may take a draw in one column and none in the
// other.
struct DirectionCase {
    const char* word;
    double x;
    std::vector<double> timelineDraws;
    double timeline;
    std::vector<double> independentDraws;
    double independent;
};

TEST_F(SpawnResolverTest, DirectionWordsMirrorTheAngleByX) {
    const double d = 12;
    const DirectionCase cases[] = {
        {"outward", 359, {}, -d, {}, -d},
        {"outward", 360, {}, d, {}, d},
        {"inward", 361, {}, -d, {}, -d},
        {"inward", 360, {}, d, {}, d},
        {"inward", -22, {}, d, {}, d},
        {"inward", 742, {}, -d, {}, -d},
        {"left", 100, {}, -d, {}, -d},
        {"right", 700, {}, d, {}, d},
        // On the timeline "random" keeps the angle near the left wall and mirrors it near the
        // right one without a draw; the independent spawner always tosses a coin.
        {"random", 174, {}, d, {0.6}, -d},
        {"random", 546, {}, -d, {0.4}, d},
        {"random", 175, {0.51}, -d, {0.51}, -d},
        {"random", 545, {0.5}, d, {0.5}, d},
        // A text that is no direction keyword leaves the angle unmirrored.
        {"inwards", 700, {}, d, {}, d},
    };
    for (const DirectionCase& c : cases) {
        const double t = drawn(c.timelineDraws, [&] {
            return SpawnResolver::getDirectionToSpawn(Column::Timeline, d, c.word, c.x);
        });
        const double i = drawn(c.independentDraws, [&] {
            return SpawnResolver::getDirectionToSpawn(Column::Independent, d, c.word, c.x);
        });
        // Exact comparison is fine here, since changing a sign involves no rounding.
        EXPECT_EQ(t, c.timeline) << c.word << " at x " << c.x;
        EXPECT_EQ(i, c.independent) << c.word << " at x " << c.x;
    }
}

struct SpeedCase {
    const char* word;
    double r;
    double expected;
};

// Each row takes one draw, even "6-6", whose result cannot vary, and "sides", which resolves to 0.
TEST_F(SpawnResolverTest, SpeedWordsResolveAlikeForBothSpawners) {
    const SpeedCase cases[] = {
        {"solow", 0.0, 5},  {"solow", R1, 7},  {"low", 0.0, 8},   {"low", R1, 11},  {"mid", 0.0, 10},
        {"mid", R1, 15},    {"high", 0.0, 15}, {"high", R1, 19},  {"over", 0.0, 18}, {"over", R1, 22},
        {"aver", 0.0, 16},  {"aver", R1, 28},  {"6-6", R1, 6},    {"3-5", R1, 5},
        // "sides" is no speed keyword: no speed at all.
        {"sides", 0.5, 0},
    };
    for (Column column : BOTH)
        for (const SpeedCase& c : cases) {
            const double s = drawn({c.r}, [&] { return SpawnResolver::getSpeedToSpawn(column, c.word); });
            EXPECT_NEAR(s, c.expected, 1e-9) << name(column) << " " << c.word << " r " << c.r;
        }
}

// An angle of 0 points straight up: (0 - 90) / 180 * 3.14159 = -1.570795. At the right wall a
// further 90 degrees is subtracted, giving -3.14159 (left), and at the left wall 90 is added,
// giving 0 (right). At 741 no turn is applied yet.
TEST_F(SpawnResolverTest, LaunchAngleTurnsWallSpawnsTowardTheScreen) {
    EXPECT_DOUBLE_EQ(SpawnResolver::launchAngle(0, 400), -1.570795);
    EXPECT_DOUBLE_EQ(SpawnResolver::launchAngle(90, 400), 0);
    EXPECT_DOUBLE_EQ(SpawnResolver::launchAngle(0, 742), -3.14159);
    EXPECT_DOUBLE_EQ(SpawnResolver::launchAngle(0, -22), 0);
    EXPECT_DOUBLE_EQ(SpawnResolver::launchAngle(0, 741), -1.570795);
}

// The constructor takes speed as its fourth argument and y as its last. The four draws go to x, y,
// angle and speed; the direction "right" takes none.
TEST_F(SpawnResolverTest, AStraightDescriptionRisesStraightUp) {
    const SVO svo(0, "basicLv1", "400-400", "10-10", SVO::STRAIGHT, SVO::RIGHT, "", "300-300");
    for (Column column : BOTH) {
        vh::Rng::script({0.5, 0.5, 0.5, 0.5});
        const SpawnResolver::Launch launch = SpawnResolver::resolve(column, svo);
        EXPECT_EQ(launch.x, 400);
        EXPECT_EQ(launch.y, 300);
        EXPECT_FALSE(launch.sideSpawn);
        // The tolerance is wider than for vY because 3.14159 is a shortened pi, which leaves a
        // horizontal remainder of about 1.3e-5 at speed 10.
        EXPECT_NEAR(launch.vX, 0, 1e-4);
        EXPECT_NEAR(launch.vY, -10, 1e-9);
        EXPECT_EQ(vh::Rng::global().scriptLeft(), 0u);
    }
}

TEST_F(SpawnResolverTest, ARangeXOnTheRightWallIsASideSpawn) {
    // "742-742" lands exactly on the wall: "auto" y takes the wall band and the launch points left.
    const SVO svo(0, "basicLv1", "742-742", "10-10", "0", SVO::RIGHT);
    for (Column column : BOTH) {
        // The 0.5 is the y draw: 150 + 0.5 * 300 = 300. The others go to x, angle and speed, where
        // they have no effect on the result.
        vh::Rng::script({0.0, 0.5, 0.0, 0.0});
        const SpawnResolver::Launch launch = SpawnResolver::resolve(column, svo);
        EXPECT_TRUE(launch.sideSpawn);
        EXPECT_EQ(launch.y, 300);
        EXPECT_NEAR(launch.vX, -10, 1e-4);
        EXPECT_NEAR(launch.vY, 0, 1e-4);
    }
    // One unit short of the wall is an ordinary spawn.
    const SVO near(0, "basicLv1", "741-741");
    vh::Rng::script({0.0});
    EXPECT_FALSE(SpawnResolver::resolve(Column::Timeline, near).sideSpawn);
}

// Positive vY is down the screen. For an angle of 10, the left wall gives 10 - 90 + 90 = 10
// degrees and the right wall -10 - 90 - 90 = -190; both have a positive sine, while the cosine is
// positive on the left and negative on the right.
TEST_F(SpawnResolverTest, InwardWallSpawnsDriftSlightlyDownward) {
    for (const char* side : {"right", "left"}) {
        const SVO svo(0, "basicLv1", SVO::SIDES, SVO::HIGH, SVO::ANGLE, SVO::INWARD, side);
        const SpawnResolver::Launch launch = SpawnResolver::resolve(Column::Timeline, svo);
        EXPECT_TRUE(launch.sideSpawn);
        EXPECT_GT(launch.vY, 0) << side;
        EXPECT_EQ(launch.vX > 0, std::string(side) == "left") << side;
    }
}

TEST_F(SpawnResolverTest, ResolveDrawsInTheOrderXYAngleDirectionSpeed) {
    // center (x), high (y), lightAngle (angle), random (direction: x in the middle band, a coin),
    // mid (speed).
    const SVO svo(0, "basicLv1", SVO::CENTER, SVO::MID, SVO::ANGLE_LIGHT, SVO::RANDOM, "", SVO::HIGH);
    vh::Rng::script({0.5, 0.0, 0.5, 0.9, R1});
    const SpawnResolver::Launch t = SpawnResolver::resolve(Column::Timeline, svo);
    // 255 + 0.5 * 215 = 362.5, inside the band from 175 to 545 where the timeline's "random"
    // direction also tosses a coin.
    EXPECT_DOUBLE_EQ(t.x, 362.5);
    EXPECT_DOUBLE_EQ(t.y, 150);
    // The light angle at 0.5 is 7 on the timeline, and the coin of 0.9 mirrors it.
    EXPECT_DOUBLE_EQ(t.angleDegrees, -7);
    EXPECT_NEAR(t.speed, 15, 1e-9);
    EXPECT_DOUBLE_EQ(t.angle, (-7.0 - 90) / 180 * 3.14159);
    EXPECT_DOUBLE_EQ(t.vX, t.speed * std::cos(t.angle));
    EXPECT_DOUBLE_EQ(t.vY, t.speed * std::sin(t.angle));

    // Only the coin changes, to 0.1, so the angle stays positive; the independent column's light
    // angle at 0.5 is 1 + 5 = 6.
    vh::Rng::script({0.5, 0.0, 0.5, 0.1, R1});
    const SpawnResolver::Launch i = SpawnResolver::resolve(Column::Independent, svo);
    EXPECT_DOUBLE_EQ(i.angleDegrees, 6);
}

// "sides" is passed as the speed, where it is no keyword and yields 0. The y of 500 is the
// independent column's "auto" height for an x between the walls.
TEST_F(SpawnResolverTest, ZeroSpeedDoesNotMove) {
    const SVO svo(0, "basicLv1", SVO::BOTTOM, "sides");
    const SpawnResolver::Launch launch = SpawnResolver::resolve(Column::Independent, svo);
    EXPECT_EQ(launch.speed, 0);
    EXPECT_EQ(launch.vX, 0);
    EXPECT_EQ(launch.vY, 0);
    EXPECT_EQ(launch.y, 500);
}

}  // namespace
