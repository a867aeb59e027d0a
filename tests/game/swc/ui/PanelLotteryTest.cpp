/*
 * Checks the lottery wheel's spin, its odds, the multiplied reward and what the display does with
 * it. The spin's rule is written out a second time here, as a step count and as exact odds, so
 * that the wheel is measured against something other than itself. Scripted draws bring the wheel
 * to a chosen frame and seeded ones give statistics. A stop changes the shared reward at once; the
 * text and the button follow later, so tests run further frames before reading them.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "game/swc/ui/PanelLotteryParent.h"
#include "game/support/RunEndStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Wheel = PanelLotteryParent;

// The spin's rule worked out apart from the wheel: the pace starts at 60 with 30 steps to the
// first slow-down; each slow-down at pace P takes int(P / 2) steps to the next and lowers P
// by 5 + int(4u); the slow-down that takes P to 0 or below stops the wheel. The number of
// steps of a spin whose draws give these reductions.
int stepsOfSpin(const std::vector<int>& reductions) {
    int steps = 30, pace = 60;
    for (int r : reductions) {
        const int next = pace / 2;
        pace -= r;
        if (pace <= 0) return steps;
        steps += next;
    }
    ADD_FAILURE() << "the reductions ran out before the stop";
    return steps;
}

// The exact chance of each stop sector for a spin from frame 1, over the four equally likely
// reductions of every slow-down.
std::array<double, 18> stopOdds() {
    std::map<int, std::array<double, 18>> memo;  // by pace: chance of the extra steps mod 18
    // Gives the odds of the steps still to come after a slow-down is reached at this pace. The
    // pace falls by at least 5 per call, so the recursion ends, and the memo keeps each pace from
    // being worked out more than once.
    std::function<std::array<double, 18>(int)> after = [&](int pace) {
        if (auto it = memo.find(pace); it != memo.end()) return it->second;
        std::array<double, 18> odds{};
        for (int r = 5; r <= 8; ++r) {
            if (pace - r <= 0) {
                // The wheel stops at this slow-down, so this quarter of the chance adds no steps.
                odds[0] += 0.25;
                continue;
            }
            const auto rest = after(pace - r);
            // Shifts the odds of the rest by the steps that lead to the next slow-down. They are
            // taken from the pace before its reduction, as in the step count above.
            for (int m = 0; m < 18; ++m) odds[(m + pace / 2) % 18] += 0.25 * rest[m];
        }
        return memo[pace] = odds;
    };
    const auto fromFirst = after(60);
    std::array<double, 18> bySector{};
    // Adds the 30 steps before the first slow-down. Index 0 stands for frame 1, so 30 steps and no
    // more would end on index 12, frame 13.
    for (int m = 0; m < 18; ++m) bySector[(30 + m) % 18] += fromFirst[m];  // frame = steps % 18 + 1
    return bySector;
}

struct Lottery : RunEndStage {
    vh::Ref<Wheel> wheel;

    // The reward and the distance are set before the wheel is created, so that it shows them from
    // the start.
    Wheel& open(int reward, double distance = 0) {
        startReturning();
        GameplayMain::curPlayDistanceReward = reward;
        GameplayMain::distance.store(distance);
        wheel = std::dynamic_pointer_cast<Wheel>(SwcDefine::create("ui.PanelLottery"));
        EXPECT_TRUE(wheel);
        shell->addChild(wheel);
        wheel->setX(400);
        wheel->setY(240);
        return *wheel;
    }
    // Spins from frame `from` step by step to the stop.
    void spinFrom(int from) {
        wheel->stopAt(from);
        wheel->spin();
        // The bound only guards against a wheel that never stops; by the rule above a spin takes
        // at most 220 steps.
        for (int i = 0; i < 10000 && wheel->spinning(); ++i) wheel->step();
        ASSERT_FALSE(wheel->spinning());
    }
    // Spins so that the wheel stops on `target`, every slow-down lowering the pace by 5.
    void spinTo(int target) {
        // Draws of 0 make each reduction 5 + int(0) = 5, the same list the step count gets below.
        // Twenty are more than the 12 needed.
        vh::Rng::script(std::vector<double>(20, 0.0));
        const int steps = stepsOfSpin(std::vector<int>(20, 5));
        // Counts back from the target to the starting frame. The second remainder is there because
        // % gives a negative result for a negative number: for target 2, (2 - 1 - 220) % 18 is -3,
        // which becomes 15 and so frame 16, and 220 steps on from there end on frame 2.
        spinFrom(((target - 1 - steps) % 18 + 18) % 18 + 1);
        ASSERT_EQ(wheel->currentFrame(), target);
    }
    vh::TimelineClip& button() { return *wheel->getChild<vh::TimelineClip>("btnMC"); }
    std::string gold() { return textOf(*wheel, "goldTF"); }
    // The result display, the credit (2.7 s after the stop) and the count-up, frame by frame.
    void showResult() { runFrames(190); }
};

TEST(LotteryArithmetic, RewardIsTheTruncatedProductWithinTheCap) {
    struct Case { std::int64_t reward; int frame; std::int64_t after; };
    const Case cases[] = {
        {1000, 2, 6000},  // x6
        {90, 14, 62},     // x0.7: 62.99999... truncated
        {5, 1, 0},        // x0.1
        {0, 7, 0},
        {1000, 4, 1000},  // x1
        {GameStats::CASH_CAP, 2, GameStats::CASH_CAP},
        {GameStats::CASH_CAP / 2, 7, GameStats::CASH_CAP},
        {-50, 2, 0},
        {1000, 0, 100},   // a frame off the wheel reads as its nearest sector
        {1000, 99, 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wheel::multiplied(c.reward, c.frame), c.after) << c.reward << " on frame " << c.frame;
    EXPECT_EQ(Wheel::resultText(6), "x6");
    EXPECT_EQ(Wheel::resultText(0.1), "x0.1");
    EXPECT_EQ(Wheel::resultText(1.1), "x1.1");
    EXPECT_EQ(Wheel::resultText(2), "x2");
}

TEST_F(Lottery, StopOddsOverManySeededSpinsMatchTheSpinRule) {
    open(100);
    const auto odds = stopOdds();
    vh::Rng::seed(77);
    std::array<int, 18> stops{};
    constexpr int SPINS = 3000;
    for (int i = 0; i < SPINS; ++i) {
        // Each stop multiplies the reward, so without this it would drift towards 0 or the cap
        // over the 3000 spins.
        GameplayMain::curPlayDistanceReward = 100;
        spinFrom(1);
        ++stops[wheel->currentFrame() - 1];
    }
    double reached = 0;
    for (int f = 0; f < 18; ++f) {
        // The standard deviation of a share over 3000 spins is below 0.01 whatever the odds, so
        // 0.02 leaves more than two of them, and the fixed seed makes the outcome repeatable.
        EXPECT_NEAR(stops[f] / double(SPINS), odds[f], 0.02) << "frame " << f + 1;
        reached += odds[f];
    }
    // Guards the computed odds themselves: chances that do not add up to 1 would mean that a
    // branch was lost.
    EXPECT_NEAR(reached, 1.0, 1e-9);
}

TEST_F(Lottery, PaceStartsAt60AndDropsByFiveToEightAtEachSlowDown) {
    open(100);
    // These draws reduce the pace by 5, then 5 + int(3.96) = 8, then 5 + int(2.0) = 7, which gives
    // 60, 55, 47, 40. The steps to the next slow-down are half the pace before each reduction,
    // rounded down: 30, 27, 23.
    vh::Rng::script({0.0, 0.99, 0.5});
    wheel->spin();
    EXPECT_EQ(wheel->pace(), 60);
    EXPECT_EQ(wheel->totalNum, 30);
    for (int i = 0; i < 29; ++i) wheel->step();
    EXPECT_EQ(wheel->pace(), 60) << "the first slow-down comes at the 30th step";
    wheel->step();
    EXPECT_EQ(wheel->pace(), 55);
    EXPECT_EQ(wheel->totalNum, 30);
    for (int i = 0; i < 30; ++i) wheel->step();
    EXPECT_EQ(wheel->pace(), 47);
    EXPECT_EQ(wheel->totalNum, 27);
    for (int i = 0; i < 27; ++i) wheel->step();
    EXPECT_EQ(wheel->pace(), 40);
    EXPECT_EQ(wheel->totalNum, 23);
    EXPECT_EQ(stage->frameRate(), 45) << "the wheel keeps its own pace";
}

TEST_F(Lottery, TheWheelTurnsAtItsPaceWhileTheDisplayStaysAt45) {
    open(100);
    wheel->spin();
    runFrames(3);
    EXPECT_EQ(wheel->currentFrame(), 5) << "60 steps a second at 45 frames a second: 4 steps in 3 frames";
    for (int i = 0; i < 2000 && wheel->spinning(); ++i) {
        runFrame();
        // Checked on every frame of the spin, so that a slowing wheel cannot drag the display's
        // frame rate down with it.
        ASSERT_EQ(stage->frameRate(), 45);
    }
    EXPECT_FALSE(wheel->spinning());
}

TEST_F(Lottery, SixfoldStopCheersAndOffersAnotherSpin) {
    open(1000, 812.7);
    EXPECT_EQ(gold(), "812") << "the distance until the first tick";
    spinTo(2);
    EXPECT_EQ(GameplayMain::curPlayDistanceReward, 6000);
    EXPECT_EQ(timesPlayed("cheer1"), 1);
    EXPECT_EQ(button().currentFrame(), 2) << "no spin while the result shows";
    showResult();
    EXPECT_EQ(button().currentFrame(), 3);
    EXPECT_EQ(gold(), "6000");
    wheel->close();
}

TEST_F(Lottery, StopSoundsAndButtonByMultiplier) {
    struct Case { int reward; int frame; std::int64_t after; const char* sound; int button; };
    // The sound follows the multiplier: below 1, exactly 1 or above it. The button follows the
    // amount, with frame 3 offering another spin and frame 4 a spent wheel. A reward of 0 on a x2
    // sector therefore cheers and still ends spent.
    const Case cases[] = {
        {90, 14, 62, "regrettable1", 3},
        {5, 1, 0, "regrettable1", 4},
        {0, 7, 0, "cheer2", 4},
        {200, 4, 200, "lotterySelect", 3},
        {200, 12, 360, "cheer2", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reward) + " on frame " + std::to_string(c.frame));
        stop();
        played.clear();
        open(c.reward);
        spinTo(c.frame);
        EXPECT_EQ(GameplayMain::curPlayDistanceReward, c.after);
        EXPECT_EQ(timesPlayed(c.sound), 1);
        showResult();
        EXPECT_EQ(button().currentFrame(), c.button);
        EXPECT_EQ(gold(), std::to_string(c.after));
        tapPart(button());
        if (c.button == 4) EXPECT_FALSE(wheel->spinning()) << "a spent wheel takes no spin";
        else EXPECT_TRUE(wheel->spinning());
        wheel->close();
    }
}

TEST_F(Lottery, RewardsCompoundFromSpinToSpin) {
    open(100);
    spinTo(2);
    showResult();
    // The second spin works on the 600 left by the first, so x2 gives 1200 and not 200.
    spinTo(7);
    EXPECT_EQ(GameplayMain::curPlayDistanceReward, 1200);
    showResult();
    EXPECT_EQ(gold(), "1200");
}

TEST_F(Lottery, CountUpRunsOnTheTextAnimatorsTicks) {
    open(1000);
    std::vector<std::string> shown;
    for (int tick = 0; tick < 12; ++tick) {
        vh::Clock::shared().advance(100);
        vh::Clock::shared().deliverTimers();
        shown.push_back(gold());
    }
    EXPECT_EQ(shown.front(), "100");
    // Each tick adds a tenth of the reward, so index 8, the ninth tick, reads 900.
    EXPECT_EQ(shown[8], "900");
    EXPECT_EQ(shown[10], "1000");
    EXPECT_EQ(shown.back(), "1000");
}

TEST_F(Lottery, RewardUnderTenCountsUpInOneTick) {
    open(7, 3);
    EXPECT_EQ(gold(), "3");
    runFrames(10);  // past the first 100 ms tick
    EXPECT_EQ(gold(), "7");
    EXPECT_EQ(GameplayMain::curPlayDistanceReward, 7);
}

TEST_F(Lottery, CloseDuringASpinKeepsTheRewardAndEndsEverything) {
    open(500);
    tapPart(button());
    ASSERT_TRUE(wheel->spinning());
    runFrames(10);
    // No stop has been reached, so no multiplier may be applied; the 200 frames below would bring
    // out a spin that went on behind the closed wheel.
    tapPart(*wheel->getChildByName("btnClose"));
    EXPECT_EQ(wheel->parent(), nullptr);
    EXPECT_FALSE(wheel->spinning());
    EXPECT_FALSE(GameplayMain::inLotteryPanel);
    EXPECT_EQ(GameplayMain::curPlayDistanceReward, 500);
    EXPECT_EQ(stage->frameRate(), 45);
    const int frameAtClose = wheel->currentFrame();
    runFrames(200);
    EXPECT_EQ(wheel->currentFrame(), frameAtClose);
    EXPECT_EQ(GameplayMain::curPlayDistanceReward, 500);
}

TEST_F(Lottery, CloseDuringTheResultEndsItsTweensAndCountUp) {
    open(100);
    spinTo(2);
    // 20 frames are under half a second, well before the credit at 2.7 s, so the result's tweens
    // are still running when the wheel closes.
    runFrames(20);
    wheel->close();
    EXPECT_EQ(vh::TimeTweens::activeCount(), 0u);
    const std::string shownAtClose = gold();
    runFrames(200);
    EXPECT_EQ(gold(), shownAtClose) << "nothing counts on a closed wheel";
    EXPECT_EQ(button().currentFrame(), 2) << "no credit after the close";
    // The reward was multiplied at the stop, 100 x 6, so closing early cuts short the display but
    // not the gain.
    EXPECT_EQ(GameplayMain::curPlayDistanceReward, 600);
}

}  // namespace
