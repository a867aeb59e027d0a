/*
 * Exercises the timer that gives back a heart per 600 seconds, on a virtual clock. A test starts
 * as a new player or stores one first, then moves time with seconds(), which lets the timer tick,
 * or with Clock::advance(), which stands for time the timer did not see. Results are read from the
 * heart count, from endIncreasedTime (wall time in ms when the running period began) and from
 * waitTime (seconds already spent in it). The timer follows a change in hearts only at the next
 * frame, so several tests run frame() before checking it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/DisplayEvents.h"
#include "game/support/ShellStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

constexpr double S = 1000;  // ms per second

struct HeartClock : ShellStage {
    GameStats& stats() { return *Global::gameStats; }
    double now() const { return static_cast<double>(vh::Clock::shared().wallMs()); }

    // A returning player who left with `hearts` and a period that began `ago` seconds before.
    void leftWith(int hearts, double ago) {
        storePlayer([&](GameStats& s) {
            s.firstFight = false;
            // Set on the field, because setCurPhysicalPower() can stamp endIncreasedTime with the
            // current time.
            s._curPhysicalPower = hearts;
            s.physicalPowerStopped = hearts >= s.maxPhysicalPower;
            // Full hearts have no running period, hence -1. Otherwise `ago` 1500 gives START_MS -
            // 1500000, and a negative `ago` puts the anchor ahead of the clock.
            s.endIncreasedTime = hearts >= s.maxPhysicalPower ? -1 : START_MS - ago * S;
        });
    }
};

}  // namespace

TEST_F(HeartClock, ANewPlayerSpendsAHeartAndGetsItBackSixHundredSecondsLater) {
    start();
    EXPECT_EQ(stats().curPhysicalPower(), 5);
    EXPECT_TRUE(stats().physicalPowerStopped);
    EXPECT_FALSE(shell->heartTimerRunning());
    EXPECT_EQ(shell->waitTime, 0);

    // Spending from full stamps the start of the period inside the setter; the timer itself waits
    // for the frame.
    stats().setCurPhysicalPower(4);
    EXPECT_EQ(stats().endIncreasedTime, now());
    frame();  // the watch sees the change
    EXPECT_TRUE(shell->heartTimerRunning());
    EXPECT_FALSE(stats().physicalPowerStopped);

    seconds(599);
    EXPECT_EQ(stats().curPhysicalPower(), 4);
    seconds(1);
    EXPECT_EQ(stats().curPhysicalPower(), 5);
    EXPECT_EQ(shell->waitTime, 0);
    frame();
    EXPECT_FALSE(shell->heartTimerRunning());
    EXPECT_TRUE(stats().physicalPowerStopped);
}

TEST_F(HeartClock, EachTickRefreshesTheOpenHeartDisplays) {
    leftWith(3, 0);
    start();
    shell->addPanel(Varnholt::PANEL_HOME);
    shell->showPowerShop();
    // Drops the entries made while opening the screens, so the counts below come from the two
    // ticks alone.
    journal().clear();
    seconds(2);
    EXPECT_EQ(count("update HomePanel"), 2);
    EXPECT_EQ(count("update PanelPowerShop"), 2);
    EXPECT_EQ(count("update DetailPanel"), 0);
}

TEST_F(HeartClock, ThePeriodRunsOnAcrossATickAndARecount) {
    leftWith(3, 0);
    start();
    ASSERT_TRUE(shell->heartTimerRunning());
    // The tick that gives the heart also moves the anchor to now. Left where it was, it would make
    // the recount below pay for the same 600 seconds again.
    seconds(600);
    EXPECT_EQ(stats().curPhysicalPower(), 4);
    EXPECT_EQ(stats().endIncreasedTime, now());
    EXPECT_EQ(shell->waitTime, 0);
    shell->updatePhysicalPower();
    EXPECT_EQ(stats().curPhysicalPower(), 4);
}

TEST_F(HeartClock, TheRecountAtStartCountsTheTimeTheApplicationWasClosed) {
    struct Case {
        int hearts;
        double ago;
        int heartsAfter;
        double waitTime;
        bool stopped;
    };
    // 1500 s is two whole periods and 300 s over, so 2 hearts become 4 with waitTime 300. 3000 s
    // is five periods, but 1 heart needs just four to reach the maximum of 5; the rest is dropped
    // and the clock stops.
    for (const Case& c : {Case{2, 1500, 4, 300, false}, Case{2, 1799, 4, 599, false},
                          Case{1, 3000, 5, 0, true}, Case{4, 0, 4, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.hearts << " hearts, " << c.ago << " s");
        leftWith(c.hearts, c.ago);
        start();
        EXPECT_EQ(stats().curPhysicalPower(), c.heartsAfter);
        EXPECT_NEAR(shell->waitTime, c.waitTime, 1e-9);
        EXPECT_EQ(stats().physicalPowerStopped, c.stopped);
        EXPECT_EQ(shell->heartTimerRunning(), !c.stopped);
        if (c.stopped) {
            EXPECT_EQ(stats().endIncreasedTime, -1);
        } else {
            // The anchor moved on by the whole periods counted.
            EXPECT_EQ(stats().endIncreasedTime, START_MS - c.ago * S + (c.heartsAfter - c.hearts) * 600 * S);
        }
        stop();
    }
}

// The recount pays two periods and leaves 599 s, so one more second completes the third.
TEST_F(HeartClock, ClosedWithTwoHeartsFor1799SecondsTheNextTickGivesTheFifth) {
    leftWith(2, 1799);
    start();
    seconds(1);
    EXPECT_EQ(stats().curPhysicalPower(), 5);
}

TEST_F(HeartClock, HeartsFilledWhileClosedGiveAFullPeriodAfterTheNextSpend) {
    leftWith(1, 3000);
    start();
    // The spend opens a new period at this moment; the 600 s left over from the time closed count
    // for nothing.
    stats().setCurPhysicalPower(4);
    frame();
    seconds(599);
    EXPECT_EQ(stats().curPhysicalPower(), 4);
    seconds(1);
    EXPECT_EQ(stats().curPhysicalPower(), 5);
}

TEST_F(HeartClock, AClockSetBackAddsOrRemovesNoHeart) {
    // The stored anchor lies an hour after the clock's time now.
    leftWith(2, -3600);
    start();
    EXPECT_EQ(stats().curPhysicalPower(), 2);
    // The anchor is pulled back to now; kept in the future, it would make the elapsed time
    // negative.
    EXPECT_EQ(stats().endIncreasedTime, now());
    EXPECT_EQ(shell->waitTime, 0);
    EXPECT_TRUE(shell->heartTimerRunning());
}

TEST_F(HeartClock, AnAnchorMissingFromTheStoreRestartsThePeriodNow) {
    storePlayer([](GameStats& s) {
        s.firstFight = false;
        s._curPhysicalPower = 3;
        s.physicalPowerStopped = false;
    });
    start();
    EXPECT_EQ(stats().curPhysicalPower(), 3);
    EXPECT_EQ(stats().endIncreasedTime, now());
}

TEST_F(HeartClock, NoTickRaisesTheHeartsAboveTheMaximum) {
    leftWith(4, 599);
    start();
    // Hearts bought to the top in the frame before the watch stops the clock.
    stats().setCurPhysicalPower(5);
    // This second would complete the 600 s period while the hearts are already full; the tick must
    // not make a sixth.
    seconds(1);
    EXPECT_EQ(stats().curPhysicalPower(), 5);
    frame();
    EXPECT_FALSE(shell->heartTimerRunning());
    EXPECT_EQ(shell->waitTime, 0);
}

TEST_F(HeartClock, ComingBackToTheForegroundRecountsOnEveryPlatform) {
    leftWith(3, 0);
    start();
    // The application was in the background, its timer silent, for 20 minutes.
    vh::Clock::shared().advance(1200 * S);
    // 1200 s is two periods, so the recount on ACTIVATE takes 3 hearts to 5 without a tick.
    vh::Event on(vh::DisplayEvents::ACTIVATE);
    stage->dispatchEvent(on);
    EXPECT_EQ(stats().curPhysicalPower(), 5);
    EXPECT_TRUE(stats().physicalPowerStopped);
}

TEST_F(HeartClock, TheClockSurvivesARestart) {
    storePlayer([](GameStats& s) { s.firstFight = false; });
    start();
    // Two hearts spent at once: the period begins all the same.
    stats().setCurPhysicalPower(3);
    frame();
    EXPECT_NEAR(stats().endIncreasedTime, now(), 100);
    seconds(100);
    stats().save();
    stop();
    // Closed for 600 seconds more: one period ended 100 seconds ago.
    vh::Clock::shared().advance(600 * S);
    start();
    EXPECT_EQ(stats().curPhysicalPower(), 4);
    EXPECT_NEAR(shell->waitTime, 100, 1);
    EXPECT_TRUE(shell->heartTimerRunning());
}
