/*
 * Drives Timer objects from a Clock in virtual time, so ticks depend on explicit advances and not
 * on the machine's speed. advance only moves the time; listeners run when deliverTimers or
 * deliverTimersBefore is called. The tests read a log of ticks to fix how many are due, in what
 * order, and what happens when a listener changes timers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

using namespace vh;

namespace {

struct VirtualClock : ::testing::Test {
    Clock clock;
    std::vector<std::string> log;
    VirtualClock() { clock.useVirtualTime(1'600'000'000'000); }

    // Logs a tick as name plus count, so the first tick of a reads a1, and the end as adone. The
    // tick listener holds t by reference and needs the timer alive whenever it fires; name is
    // copied because the argument may be a temporary.
    void listen(Timer& t, const std::string& name) {
        t.addEventListener(Timer::TIMER, [this, name, &t](Event&) {
            log.push_back(name + std::to_string(t.currentCount()));
        });
        t.addEventListener(Timer::TIMER_END, [this, name](Event&) { log.push_back(name + "done"); });
    }
    void step(double ms) {
        clock.advance(ms);
        clock.deliverTimers();
    }
};

}  // namespace

TEST_F(VirtualClock, WallClockStartsAtTheGivenEpochAndMovesOnlyByAdvance) {
    EXPECT_EQ(clock.wallMs(), 1'600'000'000'000);
    EXPECT_EQ(clock.monotonicMs(), 0);
    // Two steps of 1000/45 ms make about 44.44 ms, which both clocks report as 44 whole
    // milliseconds past their start.
    clock.advance(1000.0 / 45);
    clock.advance(1000.0 / 45);
    EXPECT_EQ(clock.monotonicMs(), 44);
    EXPECT_EQ(clock.wallMs(), 1'600'000'000'044);
}

TEST_F(VirtualClock, RepeatCountEndsWithTimerEnd) {
    Timer t(100, 3, clock);
    listen(t, "a");
    t.start();
    step(99);
    EXPECT_TRUE(log.empty());
    step(1);
    // From 100 to 350 the ticks due at 200 and 300 both arrive in this one delivery, then the end
    // event.
    step(250);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "a3", "adone"}));
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
}

TEST_F(VirtualClock, TicksOfSeveralTimersComeInTimeOrder) {
    Timer slow(30, 0, clock), fast(20, 0, clock);
    listen(slow, "s");
    listen(fast, "f");
    slow.start();
    fast.start();
    step(60);
    // fast at 20, 40, 60; slow at 30, 60; at 60 the timer started first goes first.
    EXPECT_EQ(log, (std::vector<std::string>{"f1", "s1", "f2", "s2", "f3"}));
}

TEST_F(VirtualClock, StopKeepsTheCountResetClearsItAndStartWaitsAFullDelay) {
    Timer t(50, 0, clock);
    listen(t, "t");
    t.start();
    step(120);
    t.stop();
    EXPECT_EQ(t.currentCount(), 2);
    step(500);
    EXPECT_EQ(log.size(), 2u);
    // Restarted at 620 ms, the timer is next due at 670. The 20 ms that had run since the tick at
    // 100 do not count, so 669 is still silent.
    t.start();
    step(49);
    EXPECT_EQ(log.size(), 2u);
    step(1);
    EXPECT_EQ(t.currentCount(), 3);
    t.reset();
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 0);
}

TEST_F(VirtualClock, AStalledClockDropsMissedTicksInsteadOfBursting) {
    Timer t(100, 0, clock);
    listen(t, "t");
    t.start();
    // A hundred ticks would have come due, but one is delivered. The next then comes a full delay
    // later, without a backlog.
    step(10'000);
    EXPECT_EQ(log.size(), 1u);
    step(100);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(VirtualClock, AHandlerMayDestroyItsTimerOrStartAnother) {
    auto t = std::make_unique<Timer>(10, 0, clock);
    Timer other(5, 1, clock);
    listen(other, "o");
    t->addEventListener(Timer::TIMER, [&](Event&) {
        // Deletes the timer whose tick is being delivered. other starts at 10 ms, so its tick is
        // due at 15 and not in this step.
        t.reset();
        other.start();
    });
    t->start();
    step(10);
    EXPECT_EQ(t, nullptr);
    EXPECT_TRUE(log.empty());
    step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"o1", "odone"}));
}

TEST_F(VirtualClock, ZeroDelayDoesNotSpin) {
    Timer t(0, 0, clock);
    listen(t, "z");
    t.start();
    // A delay of 0 behaves like 1 ms here, giving three ticks instead of endless ones at the same
    // instant.
    step(3);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(VirtualClock, TicksBeforeAnInputTimeOnly) {
    Timer t(10, 0, clock);
    listen(t, "t");
    t.start();
    clock.advance(30);
    // The bound is exclusive: of the ticks due at 10, 20 and 30 only the first comes. The others
    // stay due for the next delivery.
    clock.deliverTimersBefore(20);
    EXPECT_EQ(log, (std::vector<std::string>{"t1"}));
    clock.deliverTimers();
    EXPECT_EQ(log, (std::vector<std::string>{"t1", "t2", "t3"}));
}
