/*
 * Steps StringAnimation's timer on a virtual clock and counts how often each registered callback
 * runs. StringAnimation is a shared instance, so each test registers callbacks, moves the clock
 * with tick and reads the counts, and TearDown disposes of the instance before real time returns.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/utils/StringAnimation.h"
#include "platform/core/Clock.h"

using namespace varnholt;

namespace {

struct Ticks : ::testing::Test {
    vh::Clock& clock = vh::Clock::shared();
    // Reading an absent key gives 0, so a callback that never ran compares correctly.
    std::map<std::string, int> calls;

    void SetUp() override { clock.useVirtualTime(1'000'000); }
    void TearDown() override {
        StringAnimation::instance().dispose();
        clock.useRealTime();
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.advance(StringAnimation::TICK_MS);
            clock.deliverTimers();
        }
    }
    // The key is captured by value because the callback outlives this call.
    std::function<void()> count(const std::string& key) {
        return [this, key] { ++calls[key]; };
    }
};

}  // namespace

TEST_F(Ticks, RateIsClampedAndGivesTheTicksBetweenCalls) {
    struct Case {
        int rate;
        int callsIn30Ticks;
    };
    // The counts follow from a rate held within 1 to 10 and a gap of 10 / rate ticks, rounded
    // down: rate 4 waits 2 ticks and runs 15 times in 30, rate 6 waits 1 and runs 30 times.
    const Case cases[] = {{-3, 3}, {0, 3}, {1, 3}, {2, 6}, {3, 10}, {4, 15}, {5, 15}, {6, 30}, {10, 30}, {25, 30}};
    auto& anim = StringAnimation::instance();
    for (const Case& c : cases) anim.registerFrameEvent("r" + std::to_string(c.rate), c.rate, count(std::to_string(c.rate)));
    tick(30);
    for (const Case& c : cases) EXPECT_EQ(calls[std::to_string(c.rate)], c.callsIn30Ticks) << "rate " << c.rate;
}

TEST_F(Ticks, RateTenIsCalledAtTheFirstTick) {
    StringAnimation::instance().registerFrameEvent("GameOverPanelUpdateGold", 10, count("gold"));
    tick();
    EXPECT_EQ(calls["gold"], 1);
}

TEST_F(Ticks, SecondRegistrationKeepsTheFirst) {
    auto& anim = StringAnimation::instance();
    anim.registerFrameEvent("k", 1, count("first"));
    tick(5);
    anim.registerFrameEvent("k", 10, count("second"));
    tick(5);
    // Rate 1 runs at the tenth tick, so the ignored second registration did not restart the count.
    EXPECT_EQ(calls["first"], 1);
    EXPECT_EQ(calls["second"], 0);
}

TEST_F(Ticks, CallbackRemovingItsKeyEndsTheTimerOneTickLater) {
    auto& anim = StringAnimation::instance();
    int gold = 0;
    anim.registerFrameEvent("PanelLotteryUpdateGold", 10, [&] {
        if (++gold == 3) {
            anim.removeEvent("PanelLotteryUpdateGold");
            anim.removeEvent("other");
        }
    });
    anim.registerFrameEvent("other", 10, count("other"));
    tick(3);
    EXPECT_EQ(gold, 3);
    // Keys are visited in name order here, so the third tick removed "other" before reaching it.
    EXPECT_EQ(calls["other"], 2);
    EXPECT_TRUE(anim.running());
    tick();
    EXPECT_FALSE(anim.running());
    EXPECT_EQ(anim.eventNum, 0);
    tick(5);
    EXPECT_EQ(gold, 3);
}

TEST_F(Ticks, RegisteredDuringATickWaitsForTheNext) {
    auto& anim = StringAnimation::instance();
    anim.registerFrameEvent("a", 10, [&] {
        ++calls["a"];
        // "z" sorts after "a", so without a rule against it the same pass would reach the new key.
        // The repeat at the second tick is ignored.
        anim.registerFrameEvent("z", 10, count("z"));
    });
    tick();
    EXPECT_EQ(calls["z"], 0);
    tick();
    EXPECT_EQ(calls["z"], 1);
}

TEST_F(Ticks, DisposeGivesANewEmptyObject) {
    auto* first = &StringAnimation::instance();
    first->registerFrameEvent("k", 10, count("k"));
    first->dispose();
    tick(3);
    EXPECT_EQ(calls["k"], 0);
    auto& second = StringAnimation::instance();
    EXPECT_FALSE(second.running());
    second.registerFrameEvent("k", 10, count("k"));
    tick();
    EXPECT_EQ(calls["k"], 1);
}
