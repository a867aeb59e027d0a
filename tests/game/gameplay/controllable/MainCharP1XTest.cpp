/*
 * Plays the knight's clip from the symbol library and checks its timeline against the frame layout
 * constants in `MainCharP1X`. The timeline has one block of frames for each of eight helm looks,
 * and a pose's label is its word followed by the look's number. The fixture places a knight
 * through `makeKnight()`, and the tests step it by hand, so the frames reached depend on the step
 * count and not on a clock.
 */
#include <gtest/gtest.h>

#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/gameplay/RunFixture.h"

namespace varnholt {
namespace {

struct KnightClip : test::RunFixture {
    vh::Ref<MainCharP1X> clip;

    void SetUp() override {
        RunFixture::SetUp();
        clip = makeKnight();
    }
    // Plays from a label for `n` display frames and reports where the clip stands.
    int playFor(const std::string& label, int n) {
        clip->playFrom(label);
        // Advancing comes first, so that the scripts run for the frame just reached and a stop or
        // jump there shows in the returned frame.
        for (int i = 0; i < n; ++i) clip->advanceTimelines(), clip->runFrameScripts();
        return clip->currentFrame();
    }
};

TEST_F(KnightClip, EveryLabelOfEveryHelmLookIsDrawnAndScaled) {
    EXPECT_DOUBLE_EQ(clip->scaleX(), 0.7);
    EXPECT_DOUBLE_EQ(clip->scaleY(), 0.7);
    const char* words[] = {"rocket", "spawning", "playing", "ready", "prepare1", "prepare2", "prepare3",
                           "attack1", "attack2", "attack3"};
    for (int look = 1; look <= 8; ++look)
        for (const char* word : words) {
            // Look 2 of "attack1" is labelled "attack12". The label must lie inside its own look's
            // block, whose end is exclusive.
            const int frame = clip->frameOfLabel(word + std::to_string(look));
            EXPECT_GE(frame, MainCharP1X::blockStart(look)) << word << look;
            EXPECT_LT(frame, MainCharP1X::blockStart(look) + MainCharP1X::BLOCK) << word << look;
        }
    EXPECT_GT(clip->frameOfLabel("die"), 0);
    EXPECT_GT(clip->frameOfLabel("readyForRocket"), 0);
    ASSERT_GE(clip->numChildren(), 2);
    EXPECT_TRUE(dynamic_cast<CollisionClip*>(clip->getChildAt(0).get()));
    EXPECT_TRUE(dynamic_cast<CollisionClip*>(clip->getChildAt(1).get()));
    EXPECT_EQ(clip->getChildAt(0)->name(), "attackZone");
    for (const char* name : {"visual", "sword", "helm", "boot1", "boot2", "boot1Norm", "boot2Norm"})
        EXPECT_TRUE(clip->getChildByName(name)) << name;
}

TEST_F(KnightClip, EachPoseHoldsItsLastFrameAndTheRocketLoopsInItsBlock) {
    for (int look = 1; look <= 8; ++look) {
        const int first = MainCharP1X::blockStart(look);
        // Twenty steps are more than the pose needs, so the clip must have stopped by itself,
        // seven frames after the block's start.
        EXPECT_EQ(playFor("spawning" + std::to_string(look), 20), first + 7) << look;
        EXPECT_FALSE(clip->isPlaying());
        EXPECT_EQ(playFor("attack1" + std::to_string(look), 20), first + 47) << look;
        const int rocket = clip->frameOfLabel("rocket" + std::to_string(look));
        clip->playFrom(rocket);
        // Every step is checked, not just the last, so a loop that strays out of its range for a
        // single frame is caught.
        for (int i = 0; i < 40; ++i) {
            clip->advanceTimelines();
            clip->runFrameScripts();
            EXPECT_GE(clip->currentFrame(), rocket) << look;
            EXPECT_LE(clip->currentFrame(), first + MainCharP1X::ROCKET_LOOP - 1) << look;
        }
        EXPECT_TRUE(clip->isPlaying()) << "the rocket pose loops";
    }
    EXPECT_EQ(playFor("rocket3", 8), clip->frameOfLabel("rocket3")) << "frame 214 returns to rocket3";
}

TEST_F(KnightClip, HelmSevensLastPoseRunsIntoTheTailAndTheDeathPoseHolds) {
    // The label is "prepare3" of look 7. Forty steps carry it on to TAIL_END, whereas the death
    // pose stops one frame after its label.
    EXPECT_EQ(playFor("prepare37", 40), MainCharP1X::TAIL_END);
    EXPECT_EQ(playFor("die", 10), clip->frameOfLabel("die") + 1);
    clip->stopAt("readyForRocket");
    EXPECT_FALSE(clip->isPlaying());
}

}  // namespace
}  // namespace varnholt
