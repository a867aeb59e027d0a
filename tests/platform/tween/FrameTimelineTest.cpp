#include <gtest/gtest.h>

#include "platform/PropertyBox.h"
#include "platform/tween/FrameTweens.h"

using namespace vh;
using vh::test::PropertyBox;

namespace {

struct FrameTimelineTest : ::testing::Test {
    Ref<PropertyBox> cam = make<PropertyBox>(PropertyBox{{"sX", 0}, {"sY", 0}});
    void TearDown() override { FrameTweens::clear(); }
};

}  // namespace

// The shape of a camera kick: a short push at a fractional frame, then an elastic return
// that starts from wherever the push ended.
TEST_F(FrameTimelineTest, PlaysTweensAtFractionalStartFramesInItsOwnMode) {
    int changes = 0, completes = 0, kickDone = 0;
    auto tl = FrameTweens::timeline(
        FrameTweenOptions().mode("generic").onChange([&] { ++changes; }).onComplete([&] { ++completes; }));
    // The tweens placed in it are made in another mode: only the timeline drives them.
    auto kick = FrameTweens::to(
        cam, 1.5, {{"sY", -6}},
        FrameTweenOptions().mode("playing").ease(Easing::quartOut).onComplete([&] { ++kickDone; }));
    auto back =
        FrameTweens::to(cam, 10.2, {{"sY", 0}}, FrameTweenOptions().mode("playing").ease(Easing::elasticOut));
    auto side = FrameTweens::to(cam, 2, {{"sX", 4}}, FrameTweenOptions().mode("playing"));
    tl->addTween(1.2 + 1.5, back);
    tl->addTween(1.2, kick);
    tl->addTween(1.0, side);
    EXPECT_DOUBLE_EQ(tl->duration(), 12.9);
    EXPECT_EQ(FrameTweens::runningCount("playing"), 0u);

    FrameTweens::advanceMode("playing");
    EXPECT_DOUBLE_EQ((*cam)["sY"], 0);

    FrameTweens::advanceMode("generic");  // frame 1: only the side tween has begun (at 0 of its time)
    EXPECT_DOUBLE_EQ((*cam)["sY"], 0);
    EXPECT_DOUBLE_EQ((*cam)["sX"], 0);
    FrameTweens::advanceMode("generic");  // frame 2
    EXPECT_DOUBLE_EQ((*cam)["sY"], -6 * Easing::quartOut(0.8 / 1.5));
    EXPECT_DOUBLE_EQ((*cam)["sX"], 2);
    FrameTweens::advanceMode("generic");  // frame 3: the kick ends, the return reads -6
    EXPECT_EQ(kickDone, 1);
    EXPECT_NEAR((*cam)["sY"], -6 + 6 * Easing::elasticOut(0.3 / 10.2), 1e-12);
    EXPECT_DOUBLE_EQ((*cam)["sX"], 4);
    for (int f = 4; f <= 12; ++f) FrameTweens::advanceMode("generic");
    EXPECT_EQ(completes, 0);
    EXPECT_NE((*cam)["sY"], 0);
    FrameTweens::advanceMode("generic");  // frame 13 >= 12.9
    EXPECT_DOUBLE_EQ((*cam)["sY"], 0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(changes, 13);
    EXPECT_TRUE(back->ended());
}

TEST_F(FrameTimelineTest, PausedForGoodItStaysWhereItIs) {
    auto tl = FrameTweens::timeline(FrameTweenOptions().mode("generic"));
    tl->addTween(0, FrameTweens::to(cam, 4, {{"sY", 8}}));
    FrameTweens::advanceMode("generic");
    FrameTweens::advanceMode("generic");
    tl->pause();
    for (int i = 0; i < 10; ++i) FrameTweens::advanceMode("generic");
    EXPECT_DOUBLE_EQ((*cam)["sY"], 4);
    // killTweensOf reaches the tweens inside a timeline too.
    FrameTweens::killTweensOf(cam.get());
    tl->play();
    for (int i = 0; i < 10; ++i) FrameTweens::advanceMode("generic");
    EXPECT_DOUBLE_EQ((*cam)["sY"], 4);
    EXPECT_TRUE(tl->ended());
}
