/*
 * Checks the endless level purely as data: its totals, then every row of its wave list and its
 * filler list against tables written out as text. The fixture builds a fresh level for each test,
 * and RowText::of turns each built SVO back into its column texts for the comparison. No frames
 * are run, so nothing here depends on random draws or on how a spawner plays the rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/display/EngineFixture.h"
#include "game/gameplay/levels/Level2.h"
#include "game/gameplay/levels/LevelRows.h"
#include "game/management/StatsTable.h"

using namespace varnholt;
using test::RowText;

namespace {

struct EndlessLevel : test::EngineFixture {
    vh::Ref<Level> level = Level::makeLevel(Level::ENDLESS);
};

TEST_F(EndlessLevel, OneEntryPerListNoMarkers) {
    EXPECT_TRUE(level->events.empty());
    EXPECT_EQ(level->totalTime, 10000);
    // The size checks are ASSERTs because the lines after them index and dereference these lists.
    ASSERT_EQ(level->steps.size(), 1u);
    ASSERT_EQ(level->stepsThreatening.size(), 1u);
    ASSERT_EQ(level->steps[0]->size(), 1u);
    ASSERT_EQ(level->stepsThreatening[0]->size(), 1u);
    EXPECT_EQ(level->steps[0]->front().chances, 100);
    EXPECT_EQ(level->stepsThreatening[0]->front().chances, 100);
}

TEST_F(EndlessLevel, WavesAreTheTemplateOfTheEndlessKinds) {
    // The two helpers fix the columns that stay the same for a kind, so the table below shows only
    // what varies: kind, delay and side.
    const auto g = [](const char* delay) {
        return RowText{delay, {"basicLvX"}, "120-600", "aver", "lightAngle", "random", "", "auto"};
    };
    const auto f = [](const char* delay, const char* side) {
        return RowText{delay, {"flyingLvX"}, "sides", "6-9", "1-10", "inward", side, "150-300"};
    };
    // Rows are compared by position, so their order within a bulk counts. Where two flying rows
    // share a bulk they are fixed to opposite sides.
    const std::vector<std::vector<RowText>> expected = {
        {g("0-60"), g("30-90"), g("0-60")},
        {f("0-60", ""), g("30-90"), g("60-120")},
        {g("0-60"), f("30-90", ""), g("60-120")},
        {g("0-60"), g("30-90"), f("60-120", "")},
        {f("0-60", "right"), f("30-90", "left"), g("60-120")},
        {f("0-60", "right"), g("30-90"), f("60-120", "left")},
        {g("0-60"), f("30-90", "right"), f("60-120", "left")},
    };
    const StepEntry& entry = level->steps[0]->front();
    ASSERT_EQ(entry.arr.size(), expected.size());
    for (std::size_t b = 0; b < expected.size(); ++b) {
        ASSERT_EQ(entry.arr[b].size(), 3u);
        for (std::size_t r = 0; r < 3; ++r)
            EXPECT_EQ(RowText::of(entry.arr[b][r]), expected[b][r]) << "bulk " << b << " row " << r;
    }
}

TEST_F(EndlessLevel, FillerSendsOneMonsterABulk) {
    const std::vector<RowText> expected = {
        {"30-60", {"spikeBallLvX"}, "120-600", "aver", "lightAngle", "random", "", "auto"},
        {"101-135", {"shooterLvX"}, "120-600", "18-20", "veryLightAngle", "random", "", "auto"},
        {"101-135", {"dasherLvX"}, "120-600", "over", "lightAngle", "random", "", "auto"},
        {"101-135", {"flyingSpikeLvX"}, "120-600", "aver", "lightAngle", "random", "", "auto"},
        {"113-154", {"sideShooterLvX"}, "corners", "20-30", "almostNullAngle", "random", "", "auto"},
        {"101-135", {"followShooterLvX"}, "sides", "low", "lightAngle", "random", "", "355-475"},
        {"135-190", {"wizardLvX"}, "120-600", "high", "lightAngle", "random", "", "auto"},
    };
    const StepEntry& entry = level->stepsThreatening[0]->front();
    ASSERT_EQ(entry.arr.size(), expected.size());
    for (std::size_t b = 0; b < expected.size(); ++b) {
        ASSERT_EQ(entry.arr[b].size(), 1u);
        EXPECT_EQ(RowText::of(entry.arr[b][0]), expected[b]) << "bulk " << b;
    }

    std::set<std::string> kinds;
    test::collectKinds(*level->steps[0], kinds);
    test::collectKinds(*level->stepsThreatening[0], kinds);
    // The waves use two kinds and the filler seven. A total of 9 in the set therefore also shows
    // that the two lists have no kind in common.
    EXPECT_EQ(kinds.size(), 9u);
    for (const std::string& kind : kinds) EXPECT_NE(StatsTable::record(kind), nullptr) << kind;
}

}  // namespace
