#include <gtest/gtest.h>

#include <functional>

#include "platform/PropertyBox.h"
#include "platform/tween/TimeTweens.h"

using namespace vh;
using vh::test::PropertyBox;

namespace {

struct TimeTweensTest : ::testing::Test {
    Ref<PropertyBox> box = make<PropertyBox>(PropertyBox{{"x", 0}, {"y", 0}, {"alpha", 1}, {"scale", 1}});
    void TearDown() override { TimeTweens::clear(); }
};

}  // namespace

TEST_F(TimeTweensTest, AdvancesByElapsedTimeWithTheDefaultQuadraticEaseOut) {
    int completes = 0;
    TimeTweens::to(box, 1.0, {{"y", 100}}, TimeTweenOptions().onComplete([&] { ++completes; }));
    TimeTweens::advance(500);
    EXPECT_DOUBLE_EQ((*box)["y"], 75);
    TimeTweens::advance(499);
    EXPECT_EQ(completes, 0);
    TimeTweens::advance(30);
    EXPECT_DOUBLE_EQ((*box)["y"], 100);
    EXPECT_EQ(completes, 1);
    TimeTweens::advance(100);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(TimeTweens::activeCount(), 0u);
}

TEST_F(TimeTweensTest, DelayPassesFirstAndTheRestOfTheStepCounts) {
    box->set("x", 10);
    TimeTweens::to(box, 0.1, {{"x", 20}}, TimeTweenOptions().delay(0.1).ease(Easing::linear));
    TimeTweens::advance(60);
    box->set("x", 12);  // start values are read when the delay has passed
    TimeTweens::advance(60);
    EXPECT_DOUBLE_EQ((*box)["x"], 12 + 8 * 0.2);
    TimeTweens::advance(80);
    EXPECT_DOUBLE_EQ((*box)["x"], 20);
}

TEST_F(TimeTweensTest, ANewTweenTakesItsPropertiesOverFromTheRunningOne) {
    int firstDone = 0, secondDone = 0;
    TimeTweens::to(box, 1, {{"x", 100}, {"y", 100}},
                   TimeTweenOptions().ease(Easing::linear).onComplete([&] { ++firstDone; }));
    TimeTweens::advance(500);
    TimeTweens::to(box, 1, {{"x", 0}},
                   TimeTweenOptions().ease(Easing::linear).onComplete([&] { ++secondDone; }));
    TimeTweens::advance(500);
    EXPECT_DOUBLE_EQ((*box)["x"], 25);   // the new tween, from 50 down
    EXPECT_DOUBLE_EQ((*box)["y"], 100);  // the old one kept y and ended
    EXPECT_EQ(firstDone, 1);
    // A tween that loses all its properties ends without calling back.
    TimeTweens::to(box, 1, {{"x", 0}}, TimeTweenOptions().ease(Easing::linear));
    TimeTweens::advance(2000);
    EXPECT_EQ(secondDone, 0);
    EXPECT_DOUBLE_EQ((*box)["x"], 0);
}

TEST_F(TimeTweensTest, DelayedStepsOfOnePropertyMadeTogetherAllPlay) {
    // Grow, then shrink back: two tweens made at once, the second after a delay.
    TimeTweens::to(box, 0.1, {{"scale", 4}}, TimeTweenOptions().ease(Easing::linear));
    TimeTweens::to(box, 0.1, {{"scale", 1}}, TimeTweenOptions().delay(0.1).ease(Easing::linear));
    TimeTweens::advance(50);
    EXPECT_DOUBLE_EQ((*box)["scale"], 2.5);
    TimeTweens::advance(50);
    EXPECT_DOUBLE_EQ((*box)["scale"], 4);
    TimeTweens::advance(50);
    EXPECT_DOUBLE_EQ((*box)["scale"], 2.5);
    TimeTweens::advance(50);
    EXPECT_DOUBLE_EQ((*box)["scale"], 1);
}

TEST_F(TimeTweensTest, CompletionMayChainTheNextStep) {
    // Fade out, change, fade in: each step starts in the completion of the one before.
    std::vector<double> alphas;
    TimeTweens::to(box, 0.1, {{"alpha", 0.1}}, TimeTweenOptions().onComplete([&] {
        TimeTweens::to(box, 0.1, {{"alpha", 1}},
                       TimeTweenOptions().onComplete([&] { alphas.push_back(-1); }));
    }));
    for (int i = 0; i < 10; ++i) {
        TimeTweens::advance(50);
        alphas.push_back((*box)["alpha"]);
    }
    ASSERT_EQ(alphas.size(), 11u);
    EXPECT_DOUBLE_EQ(alphas[1], 0.1);
    // The chained tween starts from 0.1 and moves from the next advance on.
    EXPECT_DOUBLE_EQ(alphas[2], 0.1 + 0.9 * 0.75);
    EXPECT_EQ(alphas[3], -1);
    EXPECT_DOUBLE_EQ(alphas[4], 1);
}

TEST_F(TimeTweensTest, KilledOrOrphanedTweensStopUnseen) {
    bool called = false;
    auto other = make<PropertyBox>(PropertyBox{{"x", 0}});
    TimeTweens::to(box, 1, {{"x", 100}}, TimeTweenOptions().onComplete([&] { called = true; }));
    auto id = TimeTweens::to(other, 1, {{"x", 100}}, TimeTweenOptions().onComplete([&] { called = true; }));
    TimeTweens::killTweensOf(box.get());
    TimeTweens::kill(id);
    TimeTweens::advance(2000);
    EXPECT_FALSE(called);
    EXPECT_DOUBLE_EQ((*box)["x"], 0);

    TimeTweens::to(box, 1, {{"x", 100}}, TimeTweenOptions().onUpdate([&] { called = true; }));
    box.reset();
    TimeTweens::advance(100);
    EXPECT_FALSE(called);
    EXPECT_EQ(TimeTweens::activeCount(), 0u);
}

// A run that ends in a tween's callback clears every tween from inside the pass.
TEST_F(TimeTweensTest, ClearFromACallbackEndsThePassSafely) {
    int updates = 0;
    TimeTweens::to(box, 1, {{"x", 10}}, TimeTweenOptions().onUpdate([&] {
        ++updates;
        TimeTweens::clear();
    }));
    for (int i = 0; i < 20; ++i) TimeTweens::to(box, 1, {{"y", 10}});
    TimeTweens::advance(100);
    EXPECT_EQ(updates, 1);
    EXPECT_DOUBLE_EQ((*box)["y"], 0);
    EXPECT_EQ(TimeTweens::activeCount(), 0u);
    TimeTweens::to(box, 1, {{"y", 4}});
    TimeTweens::advance(1000);
    EXPECT_DOUBLE_EQ((*box)["y"], 4);
}
