/*
 * Pins the game's balance tables to fixed numbers, so that a changed price, value, row length or
 * drop fails here. The tests read the static lines of StatsTable directly, need no set-up and
 * change nothing in the tables, so their order doesn't matter. Three kinds of lookup are covered:
 * indexing a line holds a bad index to the nearest entry and reports it on stderr, find answers
 * null for it, and bonusForFloor turns a floor number into a row of drops or null. Upgrade lines
 * carry real prices, while the lines used during a run are mainly checked for their values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/SwcDefine.h"
#include "game/management/StatsTable.h"

using namespace varnholt;

namespace {

// One expected entry of one line. The line is held by pointer, so lines of different lengths fit
// into one array of rows.
struct LineRow {
    const StatsLine<StatsTable::Entry>* line;
    int level;
    double val;
    int price;
};

TEST(StatsTableLines, UpgradeLinesHoldTheirPricesAndValues) {
    const LineRow rows[] = {
        {&StatsTable::damage, 0, 1, 0},          {&StatsTable::damage, 3, 4, 12000},
        {&StatsTable::damage, 6, 7, 155000},     {&StatsTable::damage, 7, 8, 725000},
        {&StatsTable::armor, 0, 3, 0},           {&StatsTable::armor, 1, 4, 950},
        {&StatsTable::armor, 6, 9, 115000},      {&StatsTable::launch, 0, 25, 0},
        {&StatsTable::launch, 1, 35, 675},       {&StatsTable::launch, 4, 105, 30000},
        {&StatsTable::launch, 6, 165, 125000},   {&StatsTable::speed, 2, 5, 3500},
        {&StatsTable::speed, 6, 11.7, 160000},   {&StatsTable::glyph, 2, 3, 5150},
        {&StatsTable::glyph, 6, 7, 155000},      {&StatsTable::shield, 0, 1, 0},
        {&StatsTable::shield, 3, 4, 9000},       {&StatsTable::shield, 6, 7, 100000},
        {&StatsTable::luck, 3, 3, 10250},        {&StatsTable::luck, 6, 6, 145000},
        {&StatsTable::oil, 0, 0.0006, 0},        {&StatsTable::oil, 1, 0.000444, 950},
        {&StatsTable::oil, 3, 0.000268, 9000},   {&StatsTable::oil, 6, 0.000159, 100000},
        {&StatsTable::potion, 1, 270, 1000},     {&StatsTable::potion, 5, 450, 40000},
        {&StatsTable::potion, 7, 540, 230000},
    };
    // The doubles are compared exactly because the expected numbers are plain literals, such as
    // 11.7 or 0.000444. A table that computed its values could differ in the last bit and would
    // need a tolerance here.
    for (const LineRow& r : rows) {
        // Levels count from 0, so the row for damage at level 7 reads the eighth and last entry:
        // value 8 at price 725000.
        EXPECT_EQ((*r.line)[r.level].val, r.val) << r.line->name() << " " << r.level;
        EXPECT_EQ((*r.line)[r.level].price, r.price) << r.line->name() << " " << r.level;
    }
}

TEST(StatsTableLines, LinesEndWhereTheirLevelsEnd) {
    // The list holds addresses because a braced list of the lines themselves would copy each of
    // them. Seven entries mean levels 0 to 6.
    for (const auto* line : {&StatsTable::armor, &StatsTable::launch, &StatsTable::speed, &StatsTable::glyph,
                             &StatsTable::shield, &StatsTable::luck, &StatsTable::oil, &StatsTable::oldShield,
                             &StatsTable::glyph2, &StatsTable::armor2, &StatsTable::shield2, &StatsTable::launch2,
                             &StatsTable::oil2})
        EXPECT_EQ(line->size(), 7u) << line->name();
    EXPECT_EQ(StatsTable::damage.size(), 8u);
    EXPECT_EQ(StatsTable::potion.size(), 8u);
    EXPECT_EQ(StatsTable::cor.size(), 4u);
    // A potion reads one entry further than the upgrade level. Luck has levels 0 to 6, so luck2
    // needs indexes 0 to 7, which is eight entries. In the same way damage ends at level 7 and
    // damage2 at index 8.
    EXPECT_EQ(StatsTable::luck2.size(), 8u);
    EXPECT_EQ(StatsTable::damage2.size(), 9u);
    EXPECT_EQ(StatsTable::speed2.size(), 9u);
    EXPECT_EQ(StatsTable::powerTimes.size(), 9u);
    EXPECT_EQ(StatsTable::goldLuckBonus.size(), 7u);
    EXPECT_EQ(StatsTable::bonus.size(), 10u);
}

TEST(StatsTableLines, InRunLinesByIndex) {
    const std::vector<double> luck2 = {0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<double> damage2 = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<double> speed2 = {1.66, 3.33, 5, 6.66, 8.33, 10, 11.7, 13.3, 15};
    const std::vector<double> glyph2 = {1, 2, 3, 4, 5, 6, 7};
    // Collects the values in table order. The price check inside is an EXPECT, so a wrong price is
    // reported and the values are still gathered and compared.
    auto vals = [](const StatsLine<StatsTable::Entry>& line) {
        std::vector<double> out;
        for (const auto& e : line) {
            EXPECT_EQ(e.price, 666) << line.name();
            out.push_back(e.val);
        }
        return out;
    };
    // Comparing whole vectors checks length and order as well, so an added or swapped entry fails
    // too.
    EXPECT_EQ(vals(StatsTable::luck2), luck2);
    EXPECT_EQ(vals(StatsTable::damage2), damage2);
    EXPECT_EQ(vals(StatsTable::speed2), speed2);
    EXPECT_EQ(vals(StatsTable::glyph2), glyph2);
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_EQ(vals(StatsTable::oldShield), (std::vector<double>{0.25, 0.2, 0.16, 0.128, 0.1024, 0.08192, 0.065536}));
}

TEST(StatsTableLines, SingleListsAndBonusPeriods) {
    EXPECT_EQ(StatsTable::goldLuckBonus[0], 0.01);
    EXPECT_EQ(StatsTable::goldLuckBonus[3], 0.025);
    EXPECT_EQ(StatsTable::goldLuckBonus[6], 0.04);
    // The first three values checked fit 225 + 45 * index: 405 at index 4 and 540 at index 7. The
    // last entry is 595 where that rule would give 585, so the rule can't replace the list.
    EXPECT_EQ(StatsTable::powerTimes[0], 225);
    EXPECT_EQ(StatsTable::powerTimes[4], 405);
    EXPECT_EQ(StatsTable::powerTimes[7], 540);
    EXPECT_EQ(StatsTable::powerTimes[8], 595);
    EXPECT_EQ(StatsTable::goodiesSpawn[0], 3375);
    EXPECT_EQ(StatsTable::potionSpawn[0], 2700);
    EXPECT_EQ(StatsTable::hornSpawn[0], 6075);
    // Starts at 1 because each entry is compared with the one before it: 0.8 * 0.25 gives 0.2,
    // then 0.8 * 0.2 gives 0.16. The product is rounded, hence the tolerance.
    for (int i = 1; i < static_cast<int>(StatsTable::oldShield.size()); ++i)
        EXPECT_NEAR(StatsTable::oldShield[i].val, 0.8 * StatsTable::oldShield[i - 1].val, 1e-12);
}

TEST(StatsTableLines, ANewPlayerAndAFullyUpgradedOne) {
    // Level 0 everywhere: 3 lives, launch 25, drag 0.0006, luck 0, damage 1, speed 1.66, cap 2.
    EXPECT_EQ(StatsTable::armor[0].val, 3);
    EXPECT_EQ(StatsTable::launch[0].val, 25);
    EXPECT_EQ(StatsTable::oil[0].val, 0.0006);
    EXPECT_EQ(StatsTable::luck2[0].val, 0);
    EXPECT_EQ(StatsTable::damage2[0].val, 1);
    EXPECT_EQ(StatsTable::speed2[0].val, 1.66);
    // The cap is the table value plus one, so the 1 stored at level 0 allows 2.
    EXPECT_EQ(StatsTable::glyph2[0].val + 1, 2);
    // The final weapon (level 7) under a potion reads entry 8.
    EXPECT_EQ(StatsTable::damage2[7 + 1].val, 9);
    // Luck 6 plus the potion.
    EXPECT_EQ(StatsTable::luck2[6 + 1].val, 7);
    // Speed level 6 under a potion reads entry 7, one short of the last entry of speed2.
    EXPECT_EQ(StatsTable::speed2[6 + 1].val, 13.3);
}

TEST(StatsTableLines, AnIndexPastTheEndsIsHeldToTheNearestEntryAndNamed) {
    ::testing::internal::CaptureStderr();
    // armor2 has seven entries, so 12 is held to index 6, which is 9, and -3 to index 0, which is
    // 3. Both reads must happen while stderr is captured, or their reports would be missing from
    // the text searched below.
    const double past = StatsTable::armor2[12].val;
    const double before = StatsTable::armor2[-3].val;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(past, 9);
    EXPECT_EQ(before, 3);
    EXPECT_NE(err.find("armor2"), std::string::npos) << err;
    // Unlike indexing, find doesn't move a bad index: with nine entries, 9 is the first one past
    // the end and gives null.
    EXPECT_EQ(StatsTable::powerTimes.find(9), nullptr);
    EXPECT_EQ(StatsTable::powerTimes.find(-1), nullptr);
    // An ASSERT, because the next line dereferences the result.
    ASSERT_NE(StatsTable::powerTimes.find(8), nullptr);
    EXPECT_EQ(*StatsTable::powerTimes.find(8), 595);
}

// Compares class name and level position by position, so order counts. The loop runs over the
// row's size: expected must hold at least as many pairs, and further pairs would go unnoticed.
bool sameRow(const StatsTable::DropRow& row, std::vector<std::pair<std::string_view, int>> expected) {
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i].spawnClassName != expected[i].first || row[i].level != expected[i].second) return false;
    return true;
}

TEST(StatsTableDrops, RowsOfTheBossFloors) {
    EXPECT_TRUE(sameRow(StatsTable::bonus[0], {{"objects.goldBagClip", 1}, {"objects.goldBagClip", 1},
                                               {"objects.goldBagClip", 1}, {"objects.LifeUp", 1}}));
    EXPECT_TRUE(sameRow(StatsTable::bonus[2], {{"objects.goldBagClip", 2}, {"objects.potionClip", 1},
                                               {"objects.bomb", 1}, {"objects.LifeUp", 1}}));
    EXPECT_TRUE(sameRow(StatsTable::bonus[5], {{"objects.goldBagClip", 3}, {"objects.potionClip", 1},
                                               {"objects.bomb", 1}, {"objects.LifeUp", 1}}));
    EXPECT_TRUE(sameRow(StatsTable::bonus[8], {{"objects.goldBagClip", 3}, {"objects.goldBagClip", 3},
                                               {"objects.bomb", 2}, {"objects.LifeUp", 2}}));
    EXPECT_TRUE(sameRow(StatsTable::bonus[9], {{"objects.goldBagClip", 3}, {"objects.goldBagClip", 3},
                                               {"objects.bomb", 3}, {"objects.LifeUp", 2}}));
    // To the compiler a class name is just text. This loop ties every drop of every row to a name
    // that SwcDefine knows, which the rows spelled out above don't do.
    for (const auto& row : StatsTable::bonus)
        for (const auto& drop : row) EXPECT_TRUE(SwcDefine::has(drop.spawnClassName)) << drop.spawnClassName;
}

TEST(StatsTableDrops, FloorNTakesRowNMinusOneAndTheLastFloorNone) {
    // Comparing addresses shows that the caller gets the table's own row and not a copy. Ten rows
    // serve floors 1 to 10; floor 11 would need index 10 and floor 0 index -1, so both give null.
    EXPECT_EQ(StatsTable::bonusForFloor(1), &StatsTable::bonus[0]);
    EXPECT_EQ(StatsTable::bonusForFloor(3), &StatsTable::bonus[2]);
    EXPECT_EQ(StatsTable::bonusForFloor(10), &StatsTable::bonus[9]);
    EXPECT_EQ(StatsTable::bonusForFloor(11), nullptr);
    EXPECT_EQ(StatsTable::bonusForFloor(0), nullptr);
    EXPECT_EQ(StatsTable::bonusForFloor(-4), nullptr);
}

}  // namespace
