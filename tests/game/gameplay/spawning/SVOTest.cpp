/*
 * Checks how a spawn description turns its range texts into a first bound and a width when it is
 * built, and how it later draws delays and kinds from them. Scripted random numbers make each draw
 * exact, and the count of numbers left shows whether a draw took place at all. Malformed texts are
 * reported on stderr, once per field and text for the whole process. Tests that expect a report
 * therefore depend on texts that no earlier test has used for that field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/gameplay/spawning/SVO.h"
#include "game/gameplay/spawning/SpawnText.h"
#include "platform/core/Rng.h"

using namespace varnholt;

namespace {

// The largest double under 1, used as the highest draw, to show that a range reaches its last
// value but never goes past it.
const double JUST_BELOW_ONE = std::nextafter(1.0, 0.0);

class SVOTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process, so each test starts from the default seed and
    // puts it back afterwards.
    void SetUp() override { vh::Rng::seed(vh::Rng::DEFAULT_SEED); }
    void TearDown() override { vh::Rng::seed(vh::Rng::DEFAULT_SEED); }
};

TEST_F(SVOTest, DefaultsNameOnlyTheDelayAndTheKind) {
    const SVO svo(30, "basicLv1");
    EXPECT_EQ(std::get<std::int32_t>(svo.delayBase), 30);
    ASSERT_EQ(svo.classToSpawn.names, std::vector<std::string>{"basicLv1"});
    EXPECT_FALSE(svo.classToSpawn.isList);
    EXPECT_EQ(svo.spawnX, "bottom");
    EXPECT_EQ(svo.jumpSpeed, "high");
    EXPECT_EQ(svo.jumpAngle, "angle");
    EXPECT_EQ(svo.jumpDirection, "random");
    EXPECT_EQ(svo.fixedSide, "");
    EXPECT_EQ(svo.spawnY, "auto");
    // Keywords and a numeric delay leave every parsed bound at -1.
    for (std::int32_t bound : {svo.minDelayBase, svo.delayBaseAdd, svo.minSpawnX, svo.spawnXAdd, svo.minSpawnY,
                               svo.spawnYAdd, svo.minJumpSpeed, svo.jumpSpeedAdd, svo.minJumpAngle, svo.jumpAngleAdd})
        EXPECT_EQ(bound, -1);
}

TEST_F(SVOTest, RangeTextsAreParsedAtConstruction) {
    const SVO svo("15-45", "basicLv1", "100-200", "6-6", "285-280", "left", "right", "300-310");
    // The second number stored is the width, not the upper bound: "15-45" becomes 15 and 30.
    // Bounds are not swapped either, so "285-280" keeps 285 with a width of -5.
    EXPECT_EQ(svo.minDelayBase, 15);
    EXPECT_EQ(svo.delayBaseAdd, 30);
    EXPECT_EQ(svo.minSpawnX, 100);
    EXPECT_EQ(svo.spawnXAdd, 100);
    EXPECT_EQ(svo.minJumpSpeed, 6);
    EXPECT_EQ(svo.jumpSpeedAdd, 0);
    EXPECT_EQ(svo.minJumpAngle, 285);
    EXPECT_EQ(svo.jumpAngleAdd, -5);
    EXPECT_EQ(svo.minSpawnY, 300);
    EXPECT_EQ(svo.spawnYAdd, 10);
}

TEST_F(SVOTest, StraightIsTheRangeZero) {
    // STRAIGHT is no keyword but the text "0", so it is parsed and its bounds become 0 instead of
    // staying at -1.
    const SVO svo(0, "basicLv1", SVO::BOTTOM, SVO::HIGH, SVO::STRAIGHT);
    EXPECT_EQ(svo.jumpAngle, "0");
    EXPECT_EQ(svo.minJumpAngle, 0);
    EXPECT_EQ(svo.jumpAngleAdd, 0);
}

TEST_F(SVOTest, AWordOfAnotherFieldIsNoKeywordOfThisOne) {
    // "sides" is an x keyword only; as a speed it is the range 0-0.
    const SVO svo(0, "basicLv1", SVO::SIDES, SVO::SIDES);
    EXPECT_EQ(svo.minSpawnX, -1);
    EXPECT_EQ(svo.minJumpSpeed, 0);
    EXPECT_EQ(svo.jumpSpeedAdd, 0);
}

struct ParseCase {
    const char* text;
    std::int32_t min;
    std::int32_t add;
    bool reported;
};

TEST_F(SVOTest, MalformedTextsReadSafelyAndAreNamedOnStderr) {
    // A first bound that cannot be read, or is too large for 32 bits, counts as 0, so "z-5" gives
    // 0 and 5. A bad second bound gives a width of 0, which leaves "8-q" at just 8. "9-3" is
    // reported but still keeps its width of -6, and "1-2-3" uses its first two numbers.
    const ParseCase cases[] = {
        {"40-60", 40, 20, false},     {"7", 7, 0, false},           {"12-", 12, 0, true},
        {"x-y", 0, 0, true},          {"z-5", 0, 5, true},          {"8-q", 8, 0, true},
        {"9-3", 9, -6, true},         {"1-2-3", 1, 1, true},        {"", 0, 0, true},
        {"99999999999-1", 0, 1, true}, {"soon", 0, 0, true},
    };
    for (const ParseCase& c : cases) {
        ::testing::internal::CaptureStderr();
        const SpawnText::Range range = SpawnText::parseRange(SpawnText::Field::Delay, c.text);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(range.min, c.min) << c.text;
        EXPECT_EQ(range.add, c.add) << c.text;
        EXPECT_EQ(!err.empty(), c.reported) << c.text << ": " << err;
        if (c.reported) {
            // The message has to quote the text itself, so that the faulty entry can be found in
            // the level data.
            EXPECT_NE(err.find(std::string("\"") + c.text + "\""), std::string::npos) << err;
        }
    }
}

TEST_F(SVOTest, AMalformedTextIsNamedOncePerField) {
    ::testing::internal::CaptureStderr();
    const SVO first("3-", "basicLv1", "a-b");
    const SVO second("3-", "basicLv1", "a-b");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Each report is one line, so counting line ends counts reports. Two descriptions with two bad
    // fields each give 2 lines, not 4, because the second repeats the texts of the first.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("delay \"3-\""), std::string::npos) << err;
    EXPECT_NE(err.find("x \"a-b\""), std::string::npos) << err;
}

TEST_F(SVOTest, AMissingKindIsNamedOncePerKindText) {
    // Level data builds its descriptions anew for every level made; a bad kind is named once.
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) const SVO svo(0, {"basicLv2", ""});
    const SVO other(0, {"basicLv2", "", ""});
    const SVO fine(0, {"basicLv2", "basicLv3"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The list built three times gives one line, the longer list counts as a different text and
    // gives another, and the good list gives none.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("kind \"[basicLv2, ]\""), std::string::npos) << err;
    EXPECT_NE(err.find("kind \"[basicLv2, , ]\""), std::string::npos) << err;
}

TEST_F(SVOTest, UnknownDirectionAndSideTextsAreNamed) {
    // Each text is named once per process: these two are used by no other test.
    ::testing::internal::CaptureStderr();
    const SVO svo(0, "basicLv1", SVO::SIDES, SVO::HIGH, SVO::ANGLE, "inwardly", "Rite");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("direction \"inwardly\""), std::string::npos) << err;
    EXPECT_NE(err.find("fixed side \"Rite\""), std::string::npos) << err;
}

// The texts y0 to y99 overrun the cap of 64, so y0 is named and y99 is not. The x text still comes
// through because each field has its own count.
TEST_F(SVOTest, NamingStopsAfterACapPerField) {
    using ::testing::HasSubstr;
    // In a child process, so that the texts named here leave this process's reports alone. At
    // most 64 texts of a field are named; texts of other fields still are.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 100; ++i) SpawnText::reportOnce(SpawnText::Field::Y, "y" + std::to_string(i), "odd");
            SpawnText::reportOnce(SpawnText::Field::X, "x-only", "odd");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(HasSubstr("malformed y texts; the rest are not named"), HasSubstr("\"y0\""),
                         ::testing::Not(HasSubstr("\"y99\"")), HasSubstr("\"x-only\"")));
}

struct DrawCase {
    const char* text;
    double r;
    std::int32_t expected;
};

TEST_F(SVOTest, RangesDrawFromTheirFirstBoundOverTheirWidth) {
    // The values fit the first bound plus r times (width + 1), rounded down. For "15-45" at 0.999
    // that is 15 + 30.969, so 45. For "285-280" the factor is -5 + 1 = -4, so the lowest result is
    // 281 and the second bound itself is never drawn.
    const DrawCase cases[] = {
        {"6-6", 0.0, 6},          {"6-6", JUST_BELOW_ONE, 6},    {"0-15", 0.0, 0},
        {"0-15", JUST_BELOW_ONE, 15}, {"0-15", 0.5, 8},          {"15-45", 0.999, 45},
        // Reversed ranges follow the same formula: from the second bound + 1 to the first.
        {"285-280", 0.0, 285},    {"285-280", JUST_BELOW_ONE, 281}, {"1515-450", 0.0, 1515},
        {"1515-450", JUST_BELOW_ONE, 451},
    };
    for (const DrawCase& c : cases) {
        const SVO svo(c.text, "basicLv1");
        vh::Rng::script({c.r});
        EXPECT_EQ(svo.drawDelay(), c.expected) << c.text << " at r = " << c.r;
        // Nothing may be left of the script: a draw takes exactly one number, even for "6-6",
        // where the result cannot vary.
        EXPECT_EQ(vh::Rng::global().scriptLeft(), 0u);
    }
}

TEST_F(SVOTest, ZeroToFifteenGivesEachValueForASixteenthOfTheDraws) {
    const SVO svo("0-15", "basicLv1");
    for (int k = 0; k < 16; ++k) {
        // Tries both ends of each sixteenth. For k = 3 these are 0.1875 and just under 0.25, which
        // times 16 give 3 and 3.99..., both rounded down to 3.
        vh::Rng::script({k / 16.0, (k + 1) / 16.0 - 1e-9});
        EXPECT_EQ(svo.drawDelay(), k);
        EXPECT_EQ(svo.drawDelay(), k);
    }
}

// A reversed range reaches its first bound only at a draw of exactly 0; every other draw
// falls on one of the whole numbers from its second bound + 1 to its first - 1, alike.
TEST_F(SVOTest, AReversedRangeGivesItsFirstBoundOnlyAtAZeroDraw) {
    const SVO svo("285-280", "basicLv1");
    for (int k = 0; k < 4; ++k) {
        // The factor of -4 splits the draws into quarters. The small offsets keep clear of the
        // edges, where the result changes: 0.25 itself still gives 284, while anything just above
        // it gives 283.
        vh::Rng::script({k / 4.0 + 1e-9, (k + 1) / 4.0 - 1e-9});
        EXPECT_EQ(svo.drawDelay(), 284 - k) << "quarter " << k;
        EXPECT_EQ(svo.drawDelay(), 284 - k) << "quarter " << k;
    }
    vh::Rng::script({0.0});
    EXPECT_EQ(svo.drawDelay(), 285);
}

TEST_F(SVOTest, ANumericDelayIsUsedUnchangedWithoutADraw) {
    SVO svo(90, "basicLv1");
    vh::Rng::script({0.7});
    svo.resolveDelay();
    EXPECT_EQ(svo.delay, 90);
    // The scripted number is still there, so a fixed delay does not shift the random sequence for
    // the draws that follow.
    EXPECT_EQ(vh::Rng::global().scriptLeft(), 1u);
}

TEST_F(SVOTest, ResolveDelayRedrawsEachTime) {
    SVO svo("10-19", "basicLv1");
    // "10-19" has ten values, so 0.95 gives 10 + 9.5, rounded down to 19. The second call
    // overwrites delay from the same stored range, so one description can be played again and
    // again.
    vh::Rng::script({0.0, 0.95});
    svo.resolveDelay();
    EXPECT_EQ(svo.delay, 10);
    svo.resolveDelay();
    EXPECT_EQ(svo.delay, 19);
}

TEST_F(SVOTest, AListOfKindsIsDrawnUniformlyAndANameIsTaken) {
    const SVO one(0, "flyingLv1");
    vh::Rng::script({0.9});
    EXPECT_EQ(one.drawKind(), "flyingLv1");
    // A bare name is returned without using the generator.
    EXPECT_EQ(vh::Rng::global().scriptLeft(), 1u);

    const SVO list(0, {"basicLv1", "basicLv2", "basicLv2"});
    EXPECT_TRUE(list.classToSpawn.isList);
    // With three names, 0.34 * 3 = 1.02 picks the second and the highest draw the third. A
    // repeated name simply gets a larger share, here two thirds for basicLv2.
    vh::Rng::script({0.0, 0.34, JUST_BELOW_ONE});
    EXPECT_EQ(list.drawKind(), "basicLv1");
    EXPECT_EQ(list.drawKind(), "basicLv2");
    EXPECT_EQ(list.drawKind(), "basicLv2");

    // A braced list of one is still a list and draws.
    const SVO single(0, {"basicLv3"});
    vh::Rng::script({0.0, 0.5});
    EXPECT_EQ(single.drawKind(), "basicLv3");
    EXPECT_EQ(vh::Rng::global().scriptLeft(), 1u);
}

TEST_F(SVOTest, AnEmptyKindListGivesNoNameAndIsNamedOnStderr) {
    ::testing::internal::CaptureStderr();
    const SVO svo(0, std::vector<std::string>{});
    // The capture ends before drawKind is called, so the report must come from building the
    // description, not from drawing.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(svo.drawKind(), "");
}

}  // namespace
