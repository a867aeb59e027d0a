/*
 * Puts timed hit effects on a plain sprite, steps the engine a few frames and reads back what the
 * sprite looks like. The tests follow one path: create an effect on a clip, advance with frames(),
 * then compare colour, visibility, alpha or filters and ask the effect whether it is still
 * running. An effect can end by running out, by being stopped, by the "destroyAllCoreClips" event
 * or by losing its clip. Several tests overwrite the clip after such an end, so that a late write
 * by the effect would show.
 */
#include "game/display/effects/FlashFade.h"
#include "game/display/effects/FlashWhenHit.h"
#include "game/display/effects/FlashWhenHit2.h"

#include <vector>

#include "game/display/EngineFixture.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Easing.h"

using namespace varnholt;

namespace {

using Flashes = test::EngineFixture;

TEST_F(Flashes, TheKnightsBlinkShowsOddFramesAndEndsNormalOnTheLast) {
    auto knight = vh::make<vh::Sprite>();
    auto blink = FlashWhenHit2::create(knight, 38);
    EXPECT_EQ(knight->colorTransform(), blink->bright);
    for (int f = 1; f < 38; ++f) {
        frames(1);
        EXPECT_EQ(knight->visible(), f % 2 == 1) << f;
        EXPECT_EQ(knight->colorTransform(), blink->bright) << f;
    }
    // Frame 38 is even, so the alternation alone would hide the knight here; the last frame has to
    // restore it instead.
    frames(1);
    EXPECT_TRUE(knight->visible());
    EXPECT_TRUE(knight->colorTransform().isIdentity());
    EXPECT_EQ(knight->alpha(), 1);
    EXPECT_FALSE(blink->running());
}

TEST_F(Flashes, AnOpaqueBlinkSwapsColours) {
    auto clip = vh::make<vh::Sprite>();
    // With false as the last argument the clip is not hidden: its colour alternates, bright after
    // 2 frames and back to identity after 4.
    auto blink = FlashWhenHit2::create(clip, 6, 2, false);
    frames(2);
    EXPECT_EQ(clip->colorTransform(), blink->bright);
    frames(2);
    EXPECT_TRUE(clip->colorTransform().isIdentity());
    EXPECT_TRUE(clip->visible());
}

TEST_F(Flashes, StopRestoresOneFrameLater) {
    auto clip = vh::make<vh::Sprite>();
    auto blink = FlashWhenHit2::create(clip, 38);
    frames(2);
    EXPECT_FALSE(clip->visible());
    blink->stop();
    // An odd frame shows the clip during a blink too, so the identity colour is what proves the
    // restore: a running blink stays bright throughout.
    frames(1);
    EXPECT_TRUE(clip->visible());
    EXPECT_TRUE(clip->colorTransform().isIdentity());
}

TEST_F(Flashes, EffectsLetGoOfAClipThatIsGone) {
    auto clip = vh::make<vh::Sprite>();
    auto blink = FlashWhenHit2::create(clip, 38);
    auto fade = FlashFade::create(clip);
    auto timer = FlashWhenHit::create(clip);
    // This was the test's own reference to the clip. The effects stay alive through the locals
    // above, so they can still be asked whether they run.
    clip.reset();
    frames(3);
    EXPECT_FALSE(blink->running());
    EXPECT_FALSE(fade->running());
    EXPECT_FALSE(timer->running());
}

TEST_F(Flashes, ClearingTheRunEndsEveryEffect) {
    auto clip = vh::make<vh::Sprite>();
    auto blink = FlashWhenHit2::create(clip, 38);
    auto fade = FlashFade::create(clip, 16, 3);
    auto timer = FlashWhenHit::create(clip, 40);
    frames(3);
    send("destroyAllCoreClips");
    EXPECT_FALSE(blink->running());
    EXPECT_FALSE(fade->running());
    EXPECT_FALSE(timer->running());
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(clip->colorTransform().redMultiplier, 1);
}

TEST_F(Flashes, StoppingAnEndedBlinkLeavesTheClipAlone) {
    auto cleared = vh::make<vh::Sprite>();
    auto clearedBlink = FlashWhenHit2::create(cleared, 38);
    auto finished = vh::make<vh::Sprite>();
    auto finishedBlink = FlashWhenHit2::create(finished, 4);
    frames(1);
    send("destroyAllCoreClips");
    frames(4);
    EXPECT_FALSE(finishedBlink->running());
    for (auto* clip : {cleared.get(), finished.get()}) {
        // Hidden and alpha 0.3 are values that a restore would overwrite, since a blink ends
        // visible.
        clip->setVisible(false);
        clip->setAlpha(0.3);
    }
    clearedBlink->stop();
    finishedBlink->stop();
    // A stop restores one frame late, so checking straight after stop() would prove nothing.
    frames(2);
    for (auto* clip : {cleared.get(), finished.get()}) {
        EXPECT_FALSE(clip->visible());
        EXPECT_EQ(clip->alpha(), 0.3);
    }
}

TEST_F(Flashes, ASecondStopRestoresOnceAndNotAfterTheRunIsCleared) {
    auto clip = vh::make<vh::Sprite>();
    auto blink = FlashWhenHit2::create(clip, 38);
    frames(2);
    blink->stop();
    blink->stop();
    // The clear arrives between the stop and its delayed restore, and must cancel that restore;
    // otherwise the clip hidden below would reappear.
    send("destroyAllCoreClips");
    clip->setVisible(false);
    frames(2);
    EXPECT_FALSE(clip->visible());
}

TEST_F(Flashes, AFadeKeepsAlphaAndRunsWhilePaused) {
    auto clip = vh::make<vh::Sprite>();
    clip->setAlpha(0.5);
    auto fade = FlashFade::create(clip);
    EXPECT_EQ(clip->colorTransform().greenMultiplier, 2);
    // The pause comes before the first step, yet brightness still moves from 2 towards 1.
    fm->setCurrentMode("paused");
    frames(1);
    EXPECT_NEAR(fade->brightness, 2 - vh::Easing::cubicOut(1.0 / 16), 1e-12);
    EXPECT_EQ(clip->colorTransform().blueMultiplier, fade->brightness);
    // 1 + 15 makes the 16 frames of the fade, so brightness has to be exactly 1.
    frames(15);
    EXPECT_EQ(fade->brightness, 1);
    EXPECT_EQ(clip->colorTransform().redMultiplier, 1);
    EXPECT_EQ(clip->alpha(), 0.5);
    EXPECT_FALSE(fade->running());
}

TEST_F(Flashes, AHitTimerClearsFiltersAndThenRefusesEverything) {
    auto bar = vh::make<vh::Sprite>();
    bar->setFilters({std::make_shared<vh::GlowFilter>()});
    auto timer = FlashWhenHit::create(bar, 6, 2, false);
    timer->stopIt();
    frames(10);
    EXPECT_EQ(timer->times, 6);
    timer->resume();
    // The ten stopped frames left times at 6. Five running frames bring it to 2 with the filters
    // still on, and the sixth ends the timer.
    frames(5);
    EXPECT_EQ(timer->times, 2);
    EXPECT_FALSE(bar->filters().empty());
    frames(1);
    EXPECT_TRUE(bar->filters().empty());
    EXPECT_FALSE(timer->canContinue);
    timer->resume();
    EXPECT_FALSE(timer->running());
}

}  // namespace
