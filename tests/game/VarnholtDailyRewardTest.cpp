#include <gtest/gtest.h>

#include <cstdint>

#include "game/support/ShellStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

constexpr std::int64_t MINUTE = 60000;
constexpr std::int64_t HOUR = 60 * MINUTE;
constexpr std::int64_t DAY = 24 * HOUR;
// Midnight at UTC+8 that begins 2026-01-01 there (16:00 UTC the day before).
constexpr std::int64_t DAY0 = ShellStage::START_MS - 8 * HOUR;

// A time at UTC+8: `day` days after DAY0, at hh:mm.
constexpr std::int64_t at(int day, int hh, int mm) { return DAY0 + day * DAY + hh * HOUR + mm * MINUTE; }

struct DailyReward : ShellStage {
    GameStats& stats() { return *Global::gameStats; }

    // A start of a returning player at `now`; true when the reward pop-up came.
    bool startAt(std::int64_t now) {
        vh::Clock::shared().useVirtualTime(now);
        journal().clear();
        start();
        loadArchive();
        frames(Varnholt::LOGIN_REWARD_DELAY);
        return count("make PanelLoginReward") == 1;
    }
};

}  // namespace

TEST_F(DailyReward, TheStreakFollowsCalendarDaysAtUtcPlus8) {
    struct Case {
        const char* what;
        std::int64_t last;
        std::int64_t now;
        int streak;
        bool reward;
        int streakAfter;
    };
    const Case cases[] = {
        {"never rewarded", 0, at(0, 9, 0), 1, true, 1},
        {"23:59 then 00:01", at(0, 23, 59), at(1, 0, 1), 2, true, 3},
        {"30 hours later, the next day", at(0, 10, 0), at(0, 10, 0) + 30 * HOUR, 3, true, 4},
        {"a day skipped", at(0, 10, 0), at(2, 1, 0), 5, true, 1},
        {"exactly the second midnight", at(0, 10, 0), at(2, 0, 0), 5, true, 1},
        {"after day seven", at(3, 12, 0), at(4, 8, 0), 7, true, 1},
        {"the same day", at(0, 0, 1), at(0, 23, 59), 4, false, 4},
        {"a clock set back", at(1, 10, 0), at(0, 10, 0), 4, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storePlayer([&](GameStats& s) {
            s.preLoginTime = static_cast<double>(c.last);
            s.continueLoginDays = c.streak;
        });
        EXPECT_EQ(startAt(c.now), c.reward);
        EXPECT_EQ(stats().continueLoginDays, c.streakAfter);
        // The reward step runs a few frames into the start.
        EXPECT_NEAR(stats().preLoginTime, static_cast<double>(c.reward ? c.now : c.last), c.reward ? 1000 : 0);
        EXPECT_EQ(stats().loginRewardPending, c.reward);
        stop();
    }
}

TEST_F(DailyReward, SevenDaysPayTheirGoldOnceEach) {
    const int gold[] = {666, 888, 1388, 1688, 1999, 2199, 2399};
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(Varnholt::loginReward(day), gold[day - 1]);
    storePlayer([](GameStats& s) {
        s.setCash(100);
        s.continueLoginDays = 3;
    });
    ASSERT_TRUE(startAt(at(0, 9, 0)));
    EXPECT_EQ(shell->collectLoginReward(), 1388);
    EXPECT_EQ(shell->collectLoginReward(), 0);
    EXPECT_EQ(stats().cash(), 100 + 1388);
    EXPECT_EQ(Saver::load("userData")->find("_cash")->asNumber(), 100 + 1388);
}

TEST_F(DailyReward, ARewardNotTakenBeforeTheApplicationClosedComesBackOnceAtTheNextStart) {
    storePlayer([](GameStats& s) { s.continueLoginDays = 2; });
    ASSERT_TRUE(startAt(at(0, 9, 0)));
    EXPECT_EQ(stats().continueLoginDays, 2);
    const double shownAt = stats().preLoginTime;
    stop();  // closed with the pop-up still open
    // Later the same day: the same day's reward again, not a second day.
    ASSERT_TRUE(startAt(at(0, 20, 0)));
    EXPECT_EQ(stats().continueLoginDays, 2);
    EXPECT_EQ(stats().preLoginTime, shownAt);
    EXPECT_EQ(shell->collectLoginReward(), 888);
    stop();
    EXPECT_FALSE(startAt(at(0, 21, 0)));
    stop();
    // The next day counts from the day the reward was first shown.
    EXPECT_TRUE(startAt(at(1, 7, 0)));
    EXPECT_EQ(stats().continueLoginDays, 3);
}

TEST_F(DailyReward, TheCheckRunsOncePerStart) {
    storePlayer([](GameStats&) {});
    ASSERT_TRUE(startAt(at(0, 23, 50)));
    shell->collectLoginReward();
    // Open past midnight: no second check.
    for (int i = 0; i < 30 * 45; ++i) frame();
    EXPECT_EQ(count("make PanelLoginReward"), 1);
}
