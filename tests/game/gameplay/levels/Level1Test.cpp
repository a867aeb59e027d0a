/*
 * Pins down the content of the story tower: its door times, the weights of its steps, and the rows
 * of its wave and filler lists. Small tables are compared in full, while the long lists are
 * reduced to one letter per row and counted by shape. A level owns its lists and a run changes
 * them, so the fixture makes a new level for each test, and the last test proves that two levels
 * share nothing. The ticket arithmetic shows that the extra top entry exists but cannot be drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "game/display/EngineFixture.h"
#include "game/gameplay/levels/Level1.h"
#include "game/gameplay/levels/LevelRows.h"
#include "game/management/StatsTable.h"

using namespace varnholt;
using test::RowText;

namespace {

// The wave list's row shapes by their fields: G ground jumper, F, R, L side flyer from either
// side, the right and the left; '?' for a row of no shape.
char waveShape(const SVO& r) {
    const bool groundAngle = r.jumpAngle == "lightAngle" || r.jumpAngle == "heavyAngle";
    // A ground row must leave its side empty, and its angle may be light or heavy; the test below
    // lists the heavy ones.
    if (r.spawnX == "120-600" && r.jumpSpeed == "aver" && groundAngle && r.jumpDirection == "random" &&
        r.fixedSide.empty() && r.spawnY == "auto")
        return 'G';
    if (r.spawnX == "sides" && r.jumpSpeed == "6-9" && r.jumpAngle == "1-10" && r.jumpDirection == "inward" &&
        r.spawnY == "150-300") {
        if (r.fixedSide.empty()) return 'F';
        if (r.fixedSide == "right") return 'R';
        if (r.fixedSide == "left") return 'L';
    }
    // An unknown row gets its own letter, so it shows up as an extra key in the counted map
    // instead of vanishing.
    return '?';
}

// The filler's row shapes: G, T (a shooter from a wall), C corner, S follow, D dash, W wizard.
char fillerShape(const SVO& r) {
    const bool noSide = r.fixedSide.empty();
    // Needs at least one name in the row; `front` on an empty list is undefined.
    const std::string& kind = r.classToSpawn.names.front();
    // `rfind` from position 0 is a prefix test. Wizards are settled first because they share the
    // ground rows' place and angle; their jump speed and direction are not checked here.
    if (kind.rfind("wizard", 0) == 0)
        return r.spawnX == "120-600" && r.jumpAngle == "lightAngle" && noSide && r.spawnY == "auto" ? 'W' : '?';
    if (r.spawnX == "120-600" && r.jumpAngle == "lightAngle" && r.jumpDirection == "random" && noSide &&
        r.spawnY == "auto") {
        if (r.jumpSpeed == "aver") return 'G';
        if (r.jumpSpeed == "over") return 'D';
    }
    // Speed and angle are left out because they differ between wall shooters, for example "5-15"
    // with "heavyAngle" and "10-20" with "angle". The fixed side is what tells these rows from
    // follow shooters.
    if (r.spawnX == "sides" && r.jumpDirection == "inward" && (r.fixedSide == "right" || r.fixedSide == "left") &&
        (r.spawnY == "200-400" || r.spawnY == "150-400"))
        return 'T';
    if (r.spawnX == "corners" && r.jumpSpeed == "20-30" && r.jumpAngle == "almostNullAngle" &&
        r.jumpDirection == "random" && noSide && r.spawnY == "auto")
        return 'C';
    if (r.spawnX == "sides" && r.jumpSpeed == "low" && r.jumpAngle == "lightAngle" && r.jumpDirection == "random" &&
        noSide && r.spawnY == "355-475")
        return 'S';
    return '?';
}

// The fields go by position: delay, kinds, spawn x, jump speed, jump angle, jump direction, fixed
// side, spawn y. The empty text is the side.
const RowText ground(const char* delay, std::vector<std::string> kinds) {
    return {delay, std::move(kinds), "120-600", "aver", "lightAngle", "random", "", "auto"};
}
// An empty `side` stands for a flyer from either side, shape F; "right" and "left" give R and L.
const RowText flyer(const char* delay, std::vector<std::string> kinds, const char* side) {
    return {delay, std::move(kinds), "sides", "6-9", "1-10", "inward", side, "150-300"};
}

struct StoryTower : test::EngineFixture {
    vh::Ref<Level> level = Level::makeLevel(Level::STORY);
    // Step 0 holds the tower proper; `at` throws if the level came without it.
    const StepList& waves() const { return *level->steps.at(0); }
    const StepList& filler() const { return *level->stepsThreatening.at(0); }
};

TEST_F(StoryTower, DoorsWidthsAndStepsFollowTheSpans) {
    const auto& spans = Level1::spawnSpanArray;
    // The spans serve as weights for the entries and add up to the tower's whole length, so
    // changing one span means rebalancing the others.
    EXPECT_EQ(std::accumulate(spans.begin(), spans.end(), 0), 25000);
    EXPECT_EQ(level->totalTime, 25000);

    std::vector<std::int32_t> doors;
    for (const LevelEvent& e : level->events) {
        doors.push_back(e.time);
        EXPECT_EQ(e.type, "door");
        EXPECT_EQ(e.select, -1);
        EXPECT_FALSE(e.waitEndOfBulk);
    }
    EXPECT_EQ(doors, (std::vector<std::int32_t>{500, 1000, 1500, 2250, 3500, 5250, 7500, 10000, 13500, 17500, 25000}));

    ASSERT_EQ(level->steps.size(), 2u);
    ASSERT_EQ(level->stepsThreatening.size(), 2u);
    // The sizes are asserted, not just expected, because the loop and the lines after it index
    // into both lists.
    ASSERT_EQ(waves().size(), 31u);
    ASSERT_EQ(filler().size(), 30u);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(waves()[i].chances, spans[i]) << "wave entry " << i;
        EXPECT_EQ(filler()[i].chances, spans[i]) << "filler entry " << i;
    }
    EXPECT_EQ(waves()[30].chances, 1);
    // Each entry takes one ticket more than its chances: 25000 + 1 for the top entry + 31 entries
    // = 25032. The filler has no top entry: 25000 + 30 = 25030.
    EXPECT_EQ(test::ticketTotal(waves()), 25032);
    EXPECT_EQ(test::ticketTotal(filler()), 25030);
    // Entry 30 begins past every ticket an aim at the top of the tower can reach: the aim at
    // progress 1 is 1 x (total + 30) - 60, and the ticket drawn lies below it.
    const long total = test::ticketTotal(waves());
    // The top entry owns the last 1 + 1 = 2 tickets, so it begins at 25032 - 2 = 25030. The
    // highest aim is 25032 + 30 - 60 = 25002, which stays below it.
    const long firstTicketOfTop = total - (waves()[30].chances + 1);
    EXPECT_GT(firstTicketOfTop, 1.0 * (total + 30) - 60);

    // Step 1: the final-boss list, never selected, and an empty filler list.
    const StepList& boss = *level->steps[1];
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_EQ(boss[0].chances, 250);
    ASSERT_EQ(boss[0].arr.size(), 1u);
    ASSERT_EQ(boss[0].arr[0].size(), 1u);
    EXPECT_EQ(RowText::of(boss[0].arr[0][0]),
              (RowText{"15-45", {"Boss10"}, "250-550", "low", "lightAngle", "random", "", "480-580"}));
    EXPECT_TRUE(level->stepsThreatening[1]->empty());
}

TEST_F(StoryTower, WaveListCountsItsBulksAndRowsByShape) {
    std::size_t bulks = 0;
    for (const StepEntry& e : waves()) bulks += e.arr.size();
    // 1 for the first entry, 29 x 7 = 203 for the middle ones and 3 for the top make 207.
    EXPECT_EQ(bulks, 207u);
    EXPECT_EQ(waves()[0].arr.size(), 1u);
    EXPECT_EQ(waves()[30].arr.size(), 3u);
    for (std::size_t e = 1; e <= 29; ++e) EXPECT_EQ(waves()[e].arr.size(), 7u) << "entry " << e;

    std::map<char, int> shapes;
    std::vector<std::pair<std::size_t, std::size_t>> heavy;
    test::forEachRow(waves(), [&](std::size_t e, std::size_t b, const SVO& row) {
        ++shapes[waveShape(row)];
        if (row.jumpAngle == "heavyAngle") heavy.emplace_back(e, b);
    });
    // The letters add up to 715 rows. Comparing whole maps also rejects any '?' row.
    EXPECT_EQ(shapes, (std::map<char, int>{{'G', 421}, {'F', 91}, {'R', 88}, {'L', 115}}));
    // Just two rows use the heavy angle, both in the first bulk of entry 1.
    EXPECT_EQ(heavy, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 0}, {1, 0}}));
    for (const StepEntry& e : waves())
        for (const Bulk& b : e.arr) EXPECT_TRUE(b.size() >= 3 && b.size() <= 5);

    // The top entry: GGG, FGG and RLG of the endless kinds.
    std::string topShapes;
    for (const Bulk& b : waves()[30].arr)
        for (const SVO& row : b) topShapes += waveShape(row);
    EXPECT_EQ(topShapes, "GGGFGGRLG");
    // The middle row of the last group, RLG, hence a flyer from the left.
    EXPECT_EQ(RowText::of(waves()[30].arr[2][1]), flyer("30-60", {"flyingLvX"}, "left"));
    EXPECT_EQ(RowText::of(waves()[0].arr[0][2]), ground("15-45", {"basicLv1"}));
}

TEST_F(StoryTower, WaveEntry9AsTheDesignWritesItOut) {
    const std::vector<std::string> g = {"basicLv2", "basicLv3", "basicLv3"};
    const std::vector<std::string> f = {"flyingLv2", "flyingLv2", "flyingLv3"};
    const std::vector<std::string> extra = {"flyingLv1", "flyingLv2"};
    // By shape the seven bulks read GGG, FGG, GFG, GGF, RLG, RGL and GRL; the first, third and
    // sixth carry an extra flyer from the left.
    const std::vector<std::vector<RowText>> expected = {
        {ground("0-45", g), ground("30-60", g), ground("45-75", g), flyer("15-45", extra, "left")},
        {flyer("0-45", f, ""), ground("30-60", g), ground("45-75", g)},
        {ground("0-45", g), flyer("30-60", f, ""), ground("45-75", g), flyer("15-45", extra, "left")},
        {ground("0-45", g), ground("30-60", g), flyer("45-75", f, "")},
        {flyer("0-45", f, "right"), flyer("30-60", f, "left"), ground("45-75", g)},
        {flyer("0-45", f, "right"), ground("30-60", g), flyer("45-75", f, "left"), flyer("15-45", extra, "left")},
        {ground("0-45", g), flyer("30-60", f, "right"), flyer("45-75", f, "left")},
    };
    const StepEntry& entry = waves()[9];
    EXPECT_EQ(entry.chances, 415);
    ASSERT_EQ(entry.arr.size(), expected.size());
    for (std::size_t b = 0; b < expected.size(); ++b) {
        // A shorter bulk must stop the test here, before the inner loop reads past its end.
        ASSERT_EQ(entry.arr[b].size(), expected[b].size()) << "bulk " << b;
        for (std::size_t r = 0; r < expected[b].size(); ++r) {
            EXPECT_EQ(RowText::of(entry.arr[b][r]), expected[b][r]) << "bulk " << b << " row " << r;
            // Wave rows name their kinds as a list, filler rows as a single kind; the filler test
            // checks the opposite.
            EXPECT_TRUE(entry.arr[b][r].classToSpawn.isList);
        }
    }
}

TEST_F(StoryTower, FillerListCountsItsRowsByShapeAndKeepsItsDelays) {
    std::map<char, int> shapes;
    std::size_t rows = 0;
    test::forEachRow(filler(), [&](std::size_t e, std::size_t b, const SVO& row) {
        ++rows;
        ++shapes[fillerShape(row)];
        EXPECT_FALSE(row.classToSpawn.isList);
        // Every delay lies between 68 and 480 frames, both bounds and either order.
        const auto lo = row.minDelayBase;
        // The added part can be negative: "285-280" is stored as 285 and -5, so the second bound
        // may be the smaller one, and `min` and `max` put them in order.
        const auto hi = row.minDelayBase + row.delayBaseAdd;
        EXPECT_TRUE(std::min(lo, hi) >= 68 && std::max(lo, hi) <= 480) << "entry " << e << " bulk " << b;
    });
    EXPECT_EQ(rows, 71u);
    // 35 + 13 + 7 + 6 + 6 + 4 = 71, so each row has been given a known shape.
    EXPECT_EQ(shapes, (std::map<char, int>{{'G', 35}, {'T', 13}, {'C', 7}, {'S', 6}, {'W', 6}, {'D', 4}}));

    struct Case {
        std::size_t entry, bulk, row;
        RowText text;
    };
    // Samples of each shape across the tower, including the reversed delay of entry 8.
    const Case cases[] = {
        {0, 0, 0, {"90-135", {"spikeBallLv1"}, "120-600", "aver", "lightAngle", "random", "", "auto"}},
        {3, 0, 0, {"201-265", {"shooterLv1_0"}, "sides", "5-15", "heavyAngle", "inward", "right", "200-400"}},
        {7, 0, 1, {"213-254", {"sideShooterLv1"}, "corners", "20-30", "almostNullAngle", "random", "", "auto"}},
        {8, 4, 1, {"285-280", {"shooterLv2_0"}, "sides", "10-20", "angle", "inward", "right", "200-400"}},
        {9, 1, 0, {"321-425", {"shooterLv2_1"}, "sides", "10-20", "angle", "inward", "right", "150-400"}},
        {14, 1, 0, {"335-390", {"dasherLv1"}, "120-600", "over", "lightAngle", "random", "", "auto"}},
        {24, 0, 0, {"301-435", {"followShooterLv2"}, "sides", "low", "lightAngle", "random", "", "355-475"}},
        {29, 0, 0, {"376-411", {"wizardLv2"}, "120-600", "high", "lightAngle", "random", "", "auto"}},
    };
    for (const Case& c : cases) {
        // Adds the entry number to a failure message, since the row text alone does not say where
        // it came from.
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(RowText::of(filler().at(c.entry).arr.at(c.bulk).at(c.row)), c.text);
    }
    std::vector<std::size_t> bulksPerEntry;
    for (const StepEntry& e : filler()) bulksPerEntry.push_back(e.arr.size());
    // One number per entry, 30 in all; the 59 bulks hold the 71 rows.
    EXPECT_EQ(bulksPerEntry, (std::vector<std::size_t>{1, 1, 3, 2, 3, 1, 3, 2, 6, 4, 1, 3, 2, 1, 2,
                                                       2, 2, 1, 1, 1, 1, 2, 2, 2, 1, 2, 2, 2, 2, 1}));
}

TEST_F(StoryTower, EveryKindNameHasAStatRecord) {
    std::set<std::string> kinds;
    // All steps are collected, including the boss list that is never selected; that is where
    // "Boss10" comes from.
    for (const auto& list : level->steps) test::collectKinds(*list, kinds);
    for (const auto& list : level->stepsThreatening) test::collectKinds(*list, kinds);
    const std::set<std::string> designed = {
        "basicLv1",       "basicLv2",       "basicLv3",         "basicLv4",         "basicLv5",
        "basicLv6",       "basicLvX",       "flyingLv1",        "flyingLv2",        "flyingLv3",
        "flyingLv4",      "flyingLv5",      "flyingLv6",        "flyingLvX",        "spikeBallLv1",
        "spikeBallLv2",   "spikeBallLv3",   "flyingSpikeLv1",   "flyingSpikeLv2",   "flyingSpikeLv3",
        "shooterLv1_0",   "shooterLv1_1",   "shooterLv2_0",     "shooterLv2_1",     "shooterLv3",
        "sideShooterLv1", "sideShooterLv2", "sideShooterLv3",   "followShooterLv1", "followShooterLv2",
        "dasherLv1",      "dasherLv2",      "wizardLv1",        "wizardLv2",        "Boss10"};
    // Equality works both ways: a misspelt kind and a designed kind that no row uses both fail.
    EXPECT_EQ(kinds, designed);
    for (const std::string& kind : kinds) EXPECT_NE(StatsTable::record(kind), nullptr) << kind;
}

TEST_F(StoryTower, EveryRunGetsListsAndMarkersOfItsOwn) {
    // What a run does to its level: sorted bulks, drawn delays, tickets, consumed markers.
    Bulk& played = level->steps[0]->at(9).arr[0];
    for (SVO& row : played) row.delay = 99;
    std::reverse(played.begin(), played.end());
    level->steps[0]->at(9).curChances = 0;
    level->events.clear();

    // The second level is made while the altered one still exists, so rows or markers shared
    // between them would show here.
    const auto next = Level::makeLevel(Level::STORY);
    const StepEntry& fresh = next->steps[0]->at(9);
    EXPECT_EQ(fresh.curChances, 415);
    // The reversed bulk would begin with its extra flyer, "15-45"; a fresh one begins with the
    // ground row, "0-45".
    EXPECT_EQ(RowText::of(fresh.arr[0][0]).delay, "0-45");
    // The drawn delay is 0 until a run sets it, so a 99 here would have come from the first level.
    EXPECT_EQ(fresh.arr[0][0].delay, 0);
    EXPECT_EQ(next->events.size(), 11u);
}

}  // namespace
