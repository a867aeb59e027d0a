/*
 * Runs frame-counted tweens by hand and checks the values they write, the callbacks they make and
 * when they end. A tween belongs to a named mode and moves when that mode is advanced, so a test
 * decides exactly how many frames pass for which group. The running tweens are shared state behind
 * static functions, which is why the fixture clears them after each test. Later tests cover
 * lifetime: targets, tweens and callbacks that go away in the middle of a pass, and values that
 * are refused when the tween is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/PropertyBox.h"
#include "platform/tween/FrameTweens.h"

using namespace vh;
using vh::test::PropertyBox;

namespace {

struct FrameTweenTest : ::testing::Test {
    Ref<PropertyBox> box = make<PropertyBox>(PropertyBox{{"x", 0}, {"y", 0}, {"alpha", 1}});
    // Several tests leave tweens running whose callbacks refer to locals of the test body. Left in
    // place, they would be advanced by the next test that uses the same mode.
    void TearDown() override { FrameTweens::clear(); }

    static void frames(const char* mode, int n) {
        for (int i = 0; i < n; ++i) FrameTweens::advanceMode(mode);
    }
};

}  // namespace

TEST_F(FrameTweenTest, MovesOnlyInFramesOfItsModeAndCompletesOnItsLastFrame) {
    int completes = 0, changes = 0;
    FrameTweens::to(
        box, 10, {{"x", 10}},
        FrameTweenOptions().mode("playing").onChange([&] { ++changes; }).onComplete([&] { ++completes; }));
    // Ten units over ten frames is one unit per frame, so x equals the number of "playing" frames
    // so far: 3, then 9, then 10.
    frames("playing", 3);
    EXPECT_DOUBLE_EQ((*box)["x"], 3);
    // A paused game runs other groups: the tween stands still.
    frames("paused", 5);
    frames("generic", 5);
    EXPECT_DOUBLE_EQ((*box)["x"], 3);
    frames("playing", 6);
    EXPECT_DOUBLE_EQ((*box)["x"], 9);
    EXPECT_EQ(completes, 0);
    frames("playing", 1);
    EXPECT_DOUBLE_EQ((*box)["x"], 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(changes, 10);
    // Frames after the end must bring neither another change nor a second completion.
    frames("playing", 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(FrameTweens::runningCount("playing"), 0u);
}

TEST_F(FrameTweenTest, StartValuesAreReadWhenItFirstMovesUnlessGiven) {
    // No start is given for x, so it is read on the first move: 5 + (10 - 5) / 10 = 5.5. For y the
    // third value fixes the start at 10, so the 99 set below is ignored and the first frame gives
    // 10 + (20 - 10) / 10 = 11.
    auto t = FrameTweens::to(box, 10, {{"x", 10}, {"y", 20, 10.0}});
    box->set("x", 5);
    box->set("y", 99);
    frames("tween", 1);
    EXPECT_DOUBLE_EQ((*box)["x"], 5.5);
    EXPECT_DOUBLE_EQ((*box)["y"], 11);
}

TEST_F(FrameTweenTest, EasingShapesTheProgress) {
    FrameTweens::to(box, 4, {{"x", 100}}, FrameTweenOptions().ease(Easing::quadOut));
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        frames("tween", 1);
        seen.push_back((*box)["x"]);
    }
    // The first value is 100 * (1 - 0.75 * 0.75) = 43.75. Quarters have exact binary forms, so the
    // comparison needs no tolerance.
    EXPECT_EQ(seen, (std::vector<double>{43.75, 75, 93.75, 100}));
}

TEST_F(FrameTweenTest, DelayCountsFramesOfTheModeThenShowsTheStartValues) {
    box->set("x", 2);
    FrameTweens::to(box, 4, {{"x", 6}}, FrameTweenOptions().mode("playing").delay(3));
    frames("playing", 2);
    // Changed during the delay, to show that the start is read when the delay ends and not when
    // the tween is made.
    box->set("x", 4);
    frames("generic", 3);
    EXPECT_DOUBLE_EQ((*box)["x"], 4);
    frames("playing", 1);  // frame 3: start values, read now
    EXPECT_DOUBLE_EQ((*box)["x"], 4);
    // First moving frame: 4 + (6 - 4) / 4 = 4.5. Three delay frames and four moving ones make
    // seven in all.
    frames("playing", 1);
    EXPECT_DOUBLE_EQ((*box)["x"], 4.5);
    frames("playing", 3);
    EXPECT_DOUBLE_EQ((*box)["x"], 6);
    EXPECT_TRUE(FrameTweens::runningCount("playing") == 0);
}

TEST_F(FrameTweenTest, FractionalLengthEndsInTheFirstFrameAtOrAfterIt) {
    bool done = false;
    FrameTweens::to(box, 72.5, {{"x", 145}}, FrameTweenOptions().onComplete([&] { done = true; }));
    // 145 over 72.5 frames is 2 per frame, so frame 72 gives 144. Frame 73 passes the end and is
    // held at 145 instead of going on to 146.
    frames("tween", 72);
    EXPECT_DOUBLE_EQ((*box)["x"], 144);
    EXPECT_FALSE(done);
    frames("tween", 1);
    EXPECT_DOUBLE_EQ((*box)["x"], 145);
    EXPECT_TRUE(done);
}

// A reflected swing with a cubic ease-in, made paused: the gauge of the launch meter.
TEST_F(FrameTweenTest, ReflectedEndlessSwingTracesTheCurveBackwards) {
    auto swing = FrameTweens::to(
        box, 45, {{"x", 1, 0.0}},
        FrameTweenOptions().mode("playing").ease(Easing::cubicIn).repeat(999999).reflect().paused());
    frames("playing", 10);
    EXPECT_DOUBLE_EQ((*box)["x"], 0);
    // The write counter shows that a paused tween does not touch its target at all, which the
    // value alone could not, since x was 0 anyway.
    EXPECT_EQ(box->writes, 0);
    swing->play();
    frames("playing", 30);
    EXPECT_NEAR((*box)["x"], std::pow(30.0 / 45, 3), 1e-12);
    frames("playing", 15);
    EXPECT_DOUBLE_EQ((*box)["x"], 1);
    // Frame 60 is 15 frames into the way back, which is position 30 of 45 on the same curve, so
    // the value matches the one seen at frame 30. Easing the way back afresh would give a
    // different number.
    frames("playing", 15);
    EXPECT_NEAR((*box)["x"], std::pow(30.0 / 45, 3), 1e-12);
    frames("playing", 30);
    EXPECT_NEAR((*box)["x"], 0, 1e-12);
    frames("playing", 1);
    EXPECT_NEAR((*box)["x"], std::pow(1.0 / 45, 3), 1e-12);
    // Frozen while paused, then it goes on from where it stood.
    swing->pause();
    frames("playing", 20);
    EXPECT_NEAR((*box)["x"], std::pow(1.0 / 45, 3), 1e-12);
    swing->play();
    frames("playing", 1);
    EXPECT_NEAR((*box)["x"], std::pow(2.0 / 45, 3), 1e-12);
    // 1800 frames are 40 more plays, far below the repeat count.
    frames("playing", 45 * 40);
    EXPECT_FALSE(swing->ended());
}

TEST_F(FrameTweenTest, RepeatsRestartFromTheStartAndEndOnTheEndValues) {
    int completes = 0;
    std::vector<double> seen;
    FrameTweens::to(
        box, 2, {{"x", 10, 0.0}},
        FrameTweenOptions().repeat(3).onChange([&] { seen.push_back((*box)["x"]); }).onComplete([&] {
            ++completes;
        }));
    // Three plays of two frames use six of these eight; the last two must add nothing. Where two
    // plays meet, the frame shows the end value 10 and not the start value 0.
    frames("tween", 8);
    EXPECT_EQ(seen, (std::vector<double>{5, 10, 5, 10, 5, 10}));
    EXPECT_EQ(completes, 1);

    seen.clear();
    FrameTweens::to(box, 2, {{"x", 10, 0.0}},
                    FrameTweenOptions().repeat(2).reflect().onChange([&] { seen.push_back((*box)["x"]); }));
    // The second play runs backwards, so this tween ends on its start value after four of the six
    // frames.
    frames("tween", 6);
    EXPECT_EQ(seen, (std::vector<double>{5, 10, 5, 0}));
}

TEST_F(FrameTweenTest, TweensOfAModeRunInTheOrderTheyBeganToRun) {
    std::string order;
    auto a = FrameTweens::to(box, 100, {{"x", 1}}, FrameTweenOptions().onChange([&] { order += 'a'; }));
    auto b = FrameTweens::to(box, 100, {{"y", 1}}, FrameTweenOptions().onChange([&] { order += 'b'; }));
    frames("tween", 1);
    // Pausing takes the tween out of the running order and playing puts it back at the end, so the
    // second frame runs b before a.
    a->pause();
    a->play();  // now after b
    frames("tween", 1);
    EXPECT_EQ(order, "abba");
}

TEST_F(FrameTweenTest, ATargetThatIsGoneEndsTheTweenUntouched) {
    bool called = false;
    auto t = FrameTweens::to(
        box, 10, {{"x", 10}},
        FrameTweenOptions().onChange([&] { called = true; }).onComplete([&] { called = true; }));
    WeakRef<PropertyBox> watch = box;
    box.reset();
    EXPECT_TRUE(watch.expired());  // the tween does not keep its target alive
    // The pass finds the target gone and ends the tween without calling either callback.
    frames("tween", 1);
    EXPECT_TRUE(t->ended());
    EXPECT_FALSE(called);
    EXPECT_EQ(FrameTweens::runningCount("tween"), 0u);
}

TEST_F(FrameTweenTest, KillTweensOfEndsRunningAndPausedTweensOfThatTargetOnly) {
    auto other = make<PropertyBox>(PropertyBox{{"x", 0}});
    bool completed = false;
    auto running = FrameTweens::to(box, 10, {{"x", 10}},
                                   FrameTweenOptions().mode("playing").onComplete([&] { completed = true; }));
    auto paused = FrameTweens::to(box, 10, {{"y", 10}}, FrameTweenOptions().paused());
    auto kept = FrameTweens::to(other, 10, {{"x", 10}}, FrameTweenOptions().mode("playing"));
    frames("playing", 2);
    EXPECT_TRUE(FrameTweens::isTweening(box.get()));
    FrameTweens::killTweensOf(box.get());
    EXPECT_TRUE(running->ended());
    EXPECT_TRUE(paused->ended());
    EXPECT_FALSE(FrameTweens::isTweening(box.get()));
    // A killed tween cannot be started again: y must still be 0 after the frames below, in either
    // mode.
    paused->play();
    frames("playing", 20);
    frames("tween", 20);
    // x keeps the value from the two frames before the kill, while the tween on the other target
    // runs to its end.
    EXPECT_DOUBLE_EQ((*box)["x"], 2);
    EXPECT_DOUBLE_EQ((*box)["y"], 0);
    EXPECT_FALSE(completed);
    EXPECT_DOUBLE_EQ((*other)["x"], 10);
}

TEST_F(FrameTweenTest, GetterSetterTweenEndsWithItsOwner) {
    struct Camera : Object {
        double sY = 0;
    };
    auto cam = std::make_unique<Camera>();
    Camera* c = cam.get();
    // The last argument names the owner. The two functions hold a plain pointer, so the tween
    // relies on the owner to know when to stop calling them, and killTweensOf finds the tween by
    // it.
    FrameTweens::to([c] { return c->sY; }, [c](double v) { c->sY = v; }, 4, 8, {}, c);
    frames("tween", 2);
    EXPECT_DOUBLE_EQ(c->sY, 4);
    FrameTweens::killTweensOf(static_cast<const Object*>(c));
    frames("tween", 1);
    EXPECT_DOUBLE_EQ(c->sY, 4);

    FrameTweens::to([c] { return c->sY; }, [c](double v) { c->sY = v; }, 4, 0, {}, c);
    cam.reset();  // the setter would now write into freed memory; the tween must not call it
    frames("tween", 4);
    EXPECT_EQ(FrameTweens::runningCount("tween"), 0u);
}

TEST_F(FrameTweenTest, CallbacksMayEndThisTweenAndChainNewOnes) {
    int chained = 0;
    // Declared with its full type so that the body can refer to itself. The chain stops at the
    // third completion, so no tween is left holding this local.
    std::function<void()> wiggle = [&] {
        ++chained;
        if (chained < 3)
            FrameTweens::to(box, 2, {{"x", (*box)["x"] + 10}}, FrameTweenOptions().onComplete(wiggle));
    };
    FrameTweens::to(box, 2, {{"x", 10}}, FrameTweenOptions().onComplete(wiggle));
    frames("tween", 2);
    EXPECT_EQ(chained, 1);
    EXPECT_DOUBLE_EQ((*box)["x"], 10);
    // The chained tween was made during the pass: it moves from the next frame on.
    frames("tween", 1);
    EXPECT_DOUBLE_EQ((*box)["x"], 15);
    // The second tween ends on the first of these frames, and the third needs two more to go from
    // 20 to 30. The last two frames find nothing to run.
    frames("tween", 5);
    EXPECT_EQ(chained, 3);
    EXPECT_DOUBLE_EQ((*box)["x"], 30);

    bool completed = false;
    Ref<FrameTween> self;
    self = FrameTweens::to(box, 5, {{"y", 5}},
                           FrameTweenOptions()
                               .onChange([&] {
                                   // Ends the tween and then drops the test's own reference while
                                   // its callback is still running. The value for this frame, 1,
                                   // has already been written; the completion and the later frames
                                   // must not follow.
                                   self->kill();
                                   self.reset();
                               })
                               .onComplete([&] { completed = true; }));
    frames("tween", 5);
    EXPECT_DOUBLE_EQ((*box)["y"], 1);
    EXPECT_FALSE(completed);
}

// A run that ends in a tween's callback clears every tween from inside the pass.
TEST_F(FrameTweenTest, ClearFromACallbackEndsThePassSafely) {
    FrameTweens::to(box, 1, {{"x", 1}}, FrameTweenOptions().onComplete([] { FrameTweens::clear(); }));
    // These wait behind the clearing tween in the same pass, so y staying 0 shows that the pass
    // does not go on to them after the clear.
    for (int i = 0; i < 40; ++i) FrameTweens::to(box, 10, {{"y", 10}});
    frames("tween", 1);
    EXPECT_DOUBLE_EQ((*box)["x"], 1);
    EXPECT_DOUBLE_EQ((*box)["y"], 0);
    EXPECT_EQ(FrameTweens::runningCount("tween"), 0u);
    // The tweens must work as usual again after a clear made inside a pass.
    FrameTweens::to(box, 2, {{"y", 4}});
    frames("tween", 2);
    EXPECT_DOUBLE_EQ((*box)["y"], 4);
}

TEST_F(FrameTweenTest, AnUnknownPropertyIsLeftAloneAndTheOthersMove) {
    FrameTweens::to(box, 2, {{"nope", 5}, {"x", 4}});
    frames("tween", 2);
    EXPECT_DOUBLE_EQ((*box)["x"], 4);
    // The unknown name must not be created on the target either.
    EXPECT_EQ(box->values.count("nope"), 0u);
}

TEST_F(FrameTweenTest, PausedTweensDroppedByTheGameAreFreedEvenIfTheirModeNeverRuns) {
    WeakRef<FrameTween> first;
    // The mode is never advanced here, so no pass can sweep up the dropped tweens. The first one
    // has to be released in the course of making and pausing the others.
    for (int i = 0; i < 100; ++i) {
        auto t = FrameTweens::to(box, 10, {{"x", 1}}, FrameTweenOptions().mode("playing"));
        if (i == 0) first = t;
        t->pause();
    }
    EXPECT_TRUE(first.expired());
}

// Durations, delays and timeline starts that are not a number of frames a game could wait
// for are refused when the tween is made: it is born ended, touches nothing, calls nothing,
// and one line on stderr names the value.
TEST_F(FrameTweenTest, NonFiniteOrHugeFrameCountsAreRefusedWhenMade) {
    const double inf = std::numeric_limits<double>::infinity();
    // The list mixes values that are not finite with finite ones that are out of range on either
    // side, down to just twice the cap.
    const double bad[] = {std::nan(""), inf, -inf, 1e300, -1e300, FrameTween::MAX_FRAMES * 2};
    for (double v : bad) {
        for (const char* what : {"duration", "delay", "start in a timeline"}) {
            SCOPED_TRACE(std::string(what) + " " + std::to_string(v));
            box->set("x", 0);
            int calls = 0;
            auto counting = FrameTweenOptions().onChange([&] { ++calls; }).onComplete([&] { ++calls; });
            ::testing::internal::CaptureStderr();
            Ref<FrameTween> t;
            Ref<FrameTimeline> line;
            if (std::string(what) == "duration") {
                t = FrameTweens::to(box, v, {{"x", 10}}, counting);
            } else if (std::string(what) == "delay") {
                t = FrameTweens::to(box, 10, {{"x", 10}}, counting.delay(v));
            } else {
                line = FrameTweens::timeline();
                t = FrameTweens::to(box, 10, {{"x", 10}}, counting);
                // This tween is valid on its own and is ended by the refused start, so it must not
                // go on running outside the timeline.
                line->addTween(v, t);
            }
            std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_TRUE(t->ended());
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find(what), std::string::npos) << err;
            if (line) {
                EXPECT_EQ(line->tweenCount(), 0u);
            }
            // Enough frames for a valid ten-frame tween to finish, so one that was wrongly
            // accepted would move x or raise the call count.
            frames("tween", 20);
            EXPECT_EQ((*box)["x"], 0);
            EXPECT_EQ(calls, 0);
        }
    }
    // Values at the cap still play.
    auto t = FrameTweens::to(box, FrameTween::MAX_FRAMES, {{"x", 1e8}});
    // One unit per frame, so 2 after two frames, which ties the expected value to a cap of 1e8
    // frames.
    frames("tween", 2);
    EXPECT_FALSE(t->ended());
    EXPECT_DOUBLE_EQ((*box)["x"], 2);
}

// A tiny duration repeated without end runs through more plays than any integer holds; the
// play count and the reflection stay well defined.
TEST_F(FrameTweenTest, TinyEndlessDurationsStayWithinTheirValues) {
    // Here a repeat of 0 means without end. One frame covers about 1e300 plays, so where in a play
    // it lands is not meaningful, and the test asks only that x stays between its two ends.
    FrameTweens::to(box, 1e-300, {{"x", 10}}, FrameTweenOptions().repeat(0).reflect());
    for (int i = 0; i < 5; ++i) {
        frames("tween", 1);
        EXPECT_GE((*box)["x"], 0);
        EXPECT_LE((*box)["x"], 10);
    }
}
