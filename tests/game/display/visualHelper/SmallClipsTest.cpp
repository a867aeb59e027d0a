/*
 * Plays small on-screen clips (gain labels, a life bar, explosion looks and a falling rocket) on a
 * stage and checks how they look, move and end. Most are built from the symbol library, put on a
 * shared layer, given their values by an init call and then advanced frame by frame. The end of a
 * clip shows in its parent, its registration or, for explosion looks, a static cache that hands
 * parked clips out again. That cache and the sound manager are shared state, so order matters: the
 * sound test resets the manager before and after use.
 */
#include <cmath>

#include "game/SoundManager.h"
#include "game/display/EngineFixture.h"
#include "game/display/visualHelper/ExplosionVisX.h"
#include "game/display/visualHelper/FallingRocketContainer.h"
#include "game/display/visualHelper/LifeBar.h"
#include "game/display/visualHelper/PtsClip.h"
#include "game/interfaceUtils/multiLang/CustomText.h"
#include "platform/display/Sprite.h"
#include "platform/audio/Mixer.h"
#include "game/support/EffectSymbols.h"

using namespace varnholt;

namespace {

// The effect symbols of assets/symbols/effects.json on a stage, advanced as display frames.
struct SmallClips : test::EngineFixture {
    test::EffectSymbols symbols;
    vh::Ref<vh::Sprite> layer = vh::make<vh::Sprite>();

    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // half-loaded library. The error text is read only on failure, when the list is not empty.
        ASSERT_TRUE(symbols.errors.empty()) << symbols.errors.front().text();
        stage->addChild(layer);
    }
    void displayFrames(int n) {
        for (int i = 0; i < n; ++i) stage->advanceFrame();
    }
    template <class T>
    vh::Ref<T> add(const char* symbol) {
        auto clip = symbols.library.createAs<T>(symbol);
        // A fatal assertion needs a function returning void, so this one only records the failure.
        // The caller gets the null and has to check it before going on.
        EXPECT_TRUE(clip) << symbol;
        if (clip) layer->addChild(clip);
        return clip;
    }
};

// The glyphs of a label's text: one font clip per character, named after it and stopped on
// its frame ("-0-" for 0, the digit's own frame for 1 to 9), each starting where the one
// before ends (no gap).
void expectGlyphs(const CustomText& text, const std::string& characters) {
    // Must be fatal, because the loop indexes the characters by child number. It ends only this
    // helper, not the test that called it.
    ASSERT_EQ(text.numChildren(), static_cast<int>(characters.size())) << text.text();
    for (int i = 0; i < text.numChildren(); ++i) {
        const std::string c(1, characters[i]);
        SCOPED_TRACE(c);
        auto glyph = std::dynamic_pointer_cast<vh::TimelineClip>(text.getChildAt(i));
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->name(), c);
        EXPECT_FALSE(glyph->isPlaying());
        if (c == "0")
            EXPECT_EQ(glyph->currentFrameLabel(), "-0-");
        else if (c[0] >= '1' && c[0] <= '9')
            EXPECT_EQ(glyph->currentFrame(), c[0] - '0');
        else
            EXPECT_EQ(glyph->currentFrameLabel(), c);
        EXPECT_GT(glyph->width(), 0);
        if (i > 0) {
            auto before = text.getChildAt(i - 1);
            // With widths of 10 and 8, for example, glyphs starting at 0 would be followed by ones
            // at 10 and 18.
            EXPECT_NEAR(glyph->x(), before->x() + before->width(), 1e-9);
        }
    }
}

TEST_F(SmallClips, AGoldGainShowsPlusAndTheAmountInTheGoldFontAndPlaysTheLootSoundOnce) {
    vh::Mixer mixer;
    std::vector<std::string> asked;
    SoundManager::reset();
    SoundManager::setMixer(&mixer);
    // Records each name asked for and answers with silence, so the test needs no sound data and
    // can count the requests.
    SoundManager::setSoundSource([&asked](const std::string& name) {
        asked.push_back(name);
        return vh::SoundBuffer::silence(300);
    });
    auto label = add<PtsClipCash>("objects.ptsClipCashClip");
    ASSERT_TRUE(label);
    label->init2(250);
    auto text = labelText(*label);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "+250");
    EXPECT_EQ(text->fontClip, "objects.it_font6");
    EXPECT_EQ(text->spacing, 0);
    expectGlyphs(*text, "+250");
    // Several frames are played so that a sound requested again on a later frame would show up as
    // a second entry.
    displayFrames(3);
    EXPECT_EQ(SoundManager::listedSounds().size(), 1u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find(PtsClipCash::LOOT_SOUND), std::string::npos) << asked[0];
    // The manager is static while the mixer and the list of names are locals, so both links are
    // cut before they go out of scope.
    SoundManager::reset();
    SoundManager::setMixer(nullptr);
    SoundManager::setSoundSource(nullptr);
}

TEST_F(SmallClips, AGoldLabelEndsOnItsLastFrame) {
    auto label = add<PtsClipCash>("objects.ptsClipCashClip");
    ASSERT_TRUE(label);
    label->init2(25);
    // The length is read from the clip, so the test holds if the art gets longer or shorter.
    const int last = label->totalFrames();
    displayFrames(last - 1);
    EXPECT_EQ(label->parent(), layer.get());
    EXPECT_EQ(labelText(*label)->text(), "+25");
    displayFrames(1);
    EXPECT_EQ(label->currentFrame(), last);
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_FALSE(label->registered());
}

// Whatever the number of digits and wherever the text stood (over the arrow, as drawn), the
// label's first child is centred on the clip's origin once the text is laid out.
TEST_F(SmallClips, ASpeedGainShowsHAndTheAmountCentredOnTheClipsOrigin) {
    struct Case {
        std::int32_t amount;
        const char* shown;
        double textXBefore;  // NaN: where the art puts it
    };
    const Case cases[] = {{12, "H12", NAN}, {7, "H7", 8}, {123450, "H123450", -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto label = add<PtsClip>("objects.speedAddClip");
        ASSERT_TRUE(label);
        label->setX(300);
        auto text = labelText(*label);
        ASSERT_TRUE(text);
        // NaN compares unequal even to itself, so only isnan can recognise the case that keeps the
        // drawn position.
        if (!std::isnan(c.textXBefore)) text->setX(c.textXBefore);
        const double drawnAt = text->x();
        label->init2(c.amount, 2.5);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(text->fontClip, std::string("objects.") + PtsClip::FONT);
        EXPECT_EQ(text->spacing, 0);
        expectGlyphs(*text, c.shown);
        // Bounds are taken in the label's own space, so the 300 set above does not enter. A first
        // child 60 wide, for instance, has to reach from -30 to 30, which gives a middle of 0.
        const vh::Rectangle b = label->getChildAt(0)->getBounds(label.get());
        EXPECT_NEAR((b.left() + b.right()) / 2, 0, 1e-6);
        EXPECT_NE(text->x(), drawnAt) << "the art and these cases place the text off the origin";
    }
}

TEST_F(SmallClips, ASpeedLabelEndsOnFrame35) {
    auto label = add<PtsClip>("objects.speedAddClip");
    ASSERT_TRUE(label);
    label->init2(12);
    // After n advances a new label stands on frame n: 34 leave it on frame 34 and still
    // registered, and the next one ends it.
    displayFrames(34);
    EXPECT_EQ(label->currentFrame(), 34);
    EXPECT_TRUE(label->registered());
    displayFrames(1);
    EXPECT_EQ(label->currentFrame(), 35);
    EXPECT_FALSE(label->registered());
    EXPECT_EQ(label->parent(), nullptr);
}

TEST_F(SmallClips, ALifeLabelPlaysOnceAndEndsOnItsLastFrame) {
    auto label = add<PtsClipHealth>("objects.ptsClipLives");
    ASSERT_TRUE(label);
    label->init();
    const int last = label->totalFrames();
    displayFrames(last - 1);
    EXPECT_EQ(label->parent(), layer.get());
    EXPECT_TRUE(label->registered());
    displayFrames(1);
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_FALSE(label->registered());
}

TEST_F(SmallClips, ALifeBarFlashesWhenCriticalAndFollowsOnlyWhileShown) {
    auto monster = vh::make<vh::Sprite>();
    monster->setX(100);
    monster->setY(50);
    layer->addChild(monster);
    auto bar = add<LifeBar>("objects.lifeBar");
    ASSERT_TRUE(bar);
    bar->init2(monster);
    EXPECT_EQ(bar->x(), 100);
    // The monster stands at 50, so the bar starts with an offset of 80. The new diffY below counts
    // only from the next display frame, which gives 50 - 40 = 10.
    EXPECT_EQ(bar->y(), 130);
    bar->diffY = -40;
    // The fraction becomes the inner bar's horizontal scale. The flag starts the flash and puts
    // the inner bar on its second frame; the later update with false takes both back to frame 1.
    bar->update(0.25, true);
    EXPECT_EQ(bar->currentLabel(), "flash");
    EXPECT_TRUE(bar->isPlaying());
    EXPECT_EQ(bar->bar->currentFrame(), 2);
    EXPECT_EQ(bar->bar->scaleX(), 0.25);
    displayFrames(1);
    EXPECT_EQ(bar->y(), 10);
    bar->update(0.2, false);
    EXPECT_EQ(bar->currentFrame(), 1);
    EXPECT_EQ(bar->bar->currentFrame(), 1);

    bar->setVisible(false);
    // The monster moves while the bar is hidden, and two frames pass without the bar following.
    // Once shown, it catches up on the next frame.
    monster->setX(200);
    displayFrames(2);
    EXPECT_EQ(bar->x(), 100);
    bar->setVisible(true);
    displayFrames(1);
    EXPECT_EQ(bar->x(), 200);

    monster.reset();
    // The layer holds the monster too, as its first child, so both references have to go before
    // the bar can notice the loss. The bar itself is at index 1 and stays.
    layer->removeChildren(0, 0);
    displayFrames(1);
    EXPECT_FALSE(bar->registered());
}

TEST_F(SmallClips, ExplosionLooksAreParkedAndReused) {
    auto first = ExplosionVisX::instanciateOne(10, 20, *layer);
    ASSERT_TRUE(first);
    EXPECT_EQ(layer->getChildIndex(first.get()), 0);
    EXPECT_EQ(first->totalFrames(), 7);
    // Seven advances play the whole clip, which then goes into the cache instead of being thrown
    // away.
    displayFrames(7);
    EXPECT_TRUE(first->isInCache);
    ASSERT_EQ(ExplosionVisX::cache.size(), 1u);
    auto again = ExplosionVisX::instanciateOne(50, 60, *layer);
    // The call before this one emptied the cache, so a new clip has to be made. Both end together
    // later, which brings the cache to two.
    auto fresh = ExplosionVisX::instanciateOne(70, 80, *layer);
    EXPECT_EQ(again, first);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(again->x(), 50);
    EXPECT_EQ(again->currentFrame(), 1);
    EXPECT_FALSE(again->isInCache);
    displayFrames(7);
    EXPECT_EQ(ExplosionVisX::cache.size(), 2u);
    // The event empties the cache and also unregisters clips that were parked in it.
    send("destroyAllCoreClips");
    EXPECT_TRUE(ExplosionVisX::cache.empty());
    EXPECT_FALSE(first->registered());
}

TEST_F(SmallClips, AnExplosionLookDestroyedWhileParkedIsNotReused) {
    auto first = ExplosionVisX::instanciateOne(10, 20, *layer);
    displayFrames(7);
    ASSERT_TRUE(first->isInCache);
    first->destroy();
    first->similiDestroy();
    auto next = ExplosionVisX::instanciateOne(30, 40, *layer);
    // The test still holds the destroyed clip, so its address cannot be taken by a new object and
    // the comparison of pointers is reliable.
    EXPECT_NE(next, first);
    EXPECT_TRUE(next->registered());
    EXPECT_TRUE(ExplosionVisX::cache.empty());
    displayFrames(7);
    EXPECT_TRUE(next->isInCache);
    // Only the new clip is parked; the destroyed one has not come back.
    EXPECT_EQ(ExplosionVisX::cache.size(), 1u);
}

TEST_F(SmallClips, AShedRocketRisesThenFallsOutOfSight) {
    auto rocket = vh::make<FallingRocketContainer>();
    layer->addChild(rocket);
    rocket->setY(300);
    rocket->vY = -5;
    // Fixes the random draws used by init, so that the exact values below can be expected.
    vh::Rng::script({0.5, 0.9});
    rocket->init();
    EXPECT_DOUBLE_EQ(rocket->vX, 3.5);
    EXPECT_DOUBLE_EQ(rocket->vR, 2.1);
    EXPECT_DOUBLE_EQ(rocket->scaleX(), 0.7);
    frames(1);
    // The position moves first, from 300 by -5 to 295. Only then does -5 become (-5 + 0.88) * 0.99
    // = -4.0788, so swapping the two steps would change both results.
    EXPECT_DOUBLE_EQ(rocket->y(), 295);
    EXPECT_NEAR(rocket->vY, (-5 + 0.88) * 0.99, 1e-12);
    // Each frame adds 0.88, so the rise soon turns into a fall. 200 frames are enough for the
    // rocket to leave the view, where it removes itself.
    frames(200);
    EXPECT_FALSE(rocket->registered());
    EXPECT_EQ(rocket->parent(), nullptr);
}

}  // namespace
