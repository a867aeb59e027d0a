/*
 * Keeps 200 boxes under frame-based and time-based tweens at once and checks that advancing them
 * allocates nothing. One step moves three frame modes and the time tweens, and allocations are
 * counted after a warm-up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/AllocationCounter.h"
#include "platform/PropertyBox.h"
#include "platform/tween/FrameTweens.h"
#include "platform/tween/TimeTweens.h"

using namespace vh;
using vh::test::AllocationScope;
using vh::test::PropertyBox;

TEST(TweenSteadyState, RunningTweensAllocateNothingPerFrame) {
    std::vector<Ref<PropertyBox>> boxes;
    for (int i = 0; i < 200; ++i) {
        auto b = make<PropertyBox>(PropertyBox{{"x", 0}, {"y", 0}, {"alpha", 1}});
        boxes.push_back(b);
        FrameTweens::to(b, 45, {{"y", 35}},
                        FrameTweenOptions().mode("playing").ease(Easing::cubicInOut).repeat(0).reflect());
        FrameTweens::to(b, 1000, {{"x", 100}}, FrameTweenOptions().onChange([] {}));
        TimeTweens::to(b, 100, {{"alpha", 0}});
    }
    auto tl = FrameTweens::timeline(FrameTweenOptions().mode("generic"));
    tl->addTween(1.5, FrameTweens::to(boxes[0], 500, {{"x", 5}}));
    auto step = [] {
        FrameTweens::advanceMode("tween");
        FrameTweens::advanceMode("playing");
        FrameTweens::advanceMode("generic");
        TimeTweens::advance(1000.0 / 45);
    };
    // Five uncounted steps come first, so that one-time work of the first passes falls outside the
    // scope opened below.
    for (int i = 0; i < 5; ++i) step();
    AllocationScope scope;
    for (int i = 0; i < 200; ++i) step();
    EXPECT_EQ(scope.count(), 0);
    // 205 steps are far more than the 45-frame length, so 200 still running shows that repeat(0)
    // does not end these tweens.
    EXPECT_EQ(FrameTweens::runningCount("playing"), 200u);
    FrameTweens::clear();
    TimeTweens::clear();
}
