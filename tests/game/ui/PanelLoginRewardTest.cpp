/*
 * Checks the daily login reward over whole application runs: a player record is stored, the game
 * starts, and the panel that appears is read and its button pressed. The streak day decides both
 * the gold and which later days are covered. Stopping and starting again on the same store shows
 * what survives in the record, and moving the shared clock brings the next day.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/PanelLoginReward.h"
#include "game/support/MenuStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

constexpr double DAY = 86400000;

struct LoginReward : MenuStage {
    // A returning player whose last reward was yesterday, on streak day `day - 1`.
    PanelLoginReward* rewardOnDay(int storedDay) {
        // The record must be in the store before start, since the streak day is worked out from
        // what is loaded. A stored day 2 with a login one day earlier gives day 3.
        storePlayer([&](GameStats& s) {
            s.continueLoginDays = storedDay;
            s.preLoginTime = START_MS - DAY;
        });
        start();
        loadArchive();
        frames(12);
        return top<PanelLoginReward>();
    }
    // Collects the days from 2 to 7 whose covers are visible; on day 3 these are 4, 5, 6 and 7. A
    // day without a cover object counts as uncovered.
    std::vector<int> coveredDays(const PanelLoginReward& p) const {
        std::vector<int> days;
        for (int d = 2; d <= 7; ++d)
            if (p.cover(d) && p.cover(d)->visible()) days.push_back(d);
        return days;
    }
};

// A stored 7 wraps round to day 1. Gold is measured as the change in cash across the tap, so the
// starting balance does not matter.
TEST_F(LoginReward, CoversAndGoldByDay) {
    struct Case { int storedDay; int day; std::vector<int> covered; int gold; };
    const Case cases[] = {
        {7, 1, {2, 3, 4, 5, 6, 7}, 666},
        {1, 2, {3, 4, 5, 6, 7}, 888},
        {2, 3, {4, 5, 6, 7}, 1388},
        {5, 6, {7}, 2199},
        {6, 7, {}, 2399},
        {0, 1, {2, 3, 4, 5, 6, 7}, 666},   // a stored day out of range counts from 1
        {-40, 1, {2, 3, 4, 5, 6, 7}, 666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored day " + std::to_string(c.storedDay));
        stop();
        // A new store for each case, set after the stop, keeps the gold and login time of the
        // previous case out of this one.
        Saver::useStore(std::make_unique<vh::MemoryStore>());
        auto* p = rewardOnDay(c.storedDay);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(PanelLoginReward::currentDay(), c.day);
        EXPECT_EQ(coveredDays(*p), c.covered);
        const int before = Global::gameStats->cash();
        tapPart(part(*p, "btnGetReward"));
        EXPECT_EQ(top<PanelLoginReward>(), nullptr);
        EXPECT_EQ(Global::gameStats->cash() - before, c.gold);
        GameStats stored;
        stored.load();
        EXPECT_EQ(stored.cash(), Global::gameStats->cash()) << "saved";
    }
}

TEST_F(LoginReward, DayOutOfRangeStoredInTheRecordIsClampedBeforeItIndexesTheCovers) {
    storePlayer([](GameStats& s) { s.preLoginTime = START_MS; });
    start();
    loadArchive();
    // The day is changed on the live stats after loading, so it reaches the panel without passing
    // through a login first. 99 leaves no covers, and -5 reads as day 1 with all six.
    Global::gameStats->continueLoginDays = 99;
    auto made = ScreenFactory::make("PanelLoginReward");
    auto* p = dynamic_cast<PanelLoginReward*>(made.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(coveredDays(*p).empty()) << "day 99 reads as day 7";
    Global::gameStats->continueLoginDays = -5;
    // Assigning the new panel lets go of the old one, so p must not be used after this.
    made = ScreenFactory::make("PanelLoginReward");
    EXPECT_EQ(coveredDays(dynamic_cast<PanelLoginReward&>(*made)).size(), 6u);
}

// A stored day 2 becomes day 3, worth 1388. The second start must show day 3 again with the same
// covers and not move on to day 4; the third, after payment, shows no panel.
TEST_F(LoginReward, PendingRewardIsShownAgainAndPaidOnce) {
    auto* first = rewardOnDay(2);
    ASSERT_NE(first, nullptr);
    const int cash = Global::gameStats->cash();
    // The application ends before the button is pressed; the next start shows it again.
    stop();
    start();
    loadArchive();
    frames(12);
    auto* again = top<PanelLoginReward>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(coveredDays(*again), (std::vector<int>{4, 5, 6, 7}));
    tapPart(part(*again, "btnGetReward"));
    EXPECT_EQ(Global::gameStats->cash(), cash + 1388);
    stop();
    start();
    loadArchive();
    frames(12);
    EXPECT_EQ(top<PanelLoginReward>(), nullptr) << "paid: not shown again the same day";
    EXPECT_EQ(Global::gameStats->cash(), cash + 1388);
}

TEST_F(LoginReward, TwoDaysInARow) {
    storePlayer([](GameStats& s) {});
    start();
    loadArchive();
    frames(12);
    auto* day1 = top<PanelLoginReward>();
    ASSERT_NE(day1, nullptr);
    tapPart(part(*day1, "btnGetReward"));
    EXPECT_EQ(Global::gameStats->cash(), 666);
    stop();
    // The clock moves while the application is stopped, so the next start sees a login exactly one
    // day later and continues the streak.
    vh::Clock::shared().advance(DAY);
    start();
    loadArchive();
    frames(12);
    auto* day2 = top<PanelLoginReward>();
    ASSERT_NE(day2, nullptr);
    EXPECT_EQ(coveredDays(*day2), (std::vector<int>{3, 4, 5, 6, 7}));
    tapPart(part(*day2, "btnGetReward"));
    EXPECT_EQ(Global::gameStats->cash(), 666 + 888);
}

}  // namespace
