#include <cmath>

#include "game/SoundManager.h"
#include "game/display/EngineFixture.h"
#include "game/display/visualHelper/EffectClasses.h"
#include "game/display/visualHelper/ExplosionVisX.h"
#include "game/display/visualHelper/FallingRocketContainer.h"
#include "game/display/visualHelper/LifeBar.h"
#include "game/display/visualHelper/PtsClip.h"
#include "platform/display/Sprite.h"
#include "platform/audio/Mixer.h"
#include "platform/symbols/SymbolLibrary.h"

using namespace varnholt;

namespace {

// The effect symbols of assets/symbols/effects.json on a stage, advanced as display frames.
struct SmallClips : test::EngineFixture {
    vh::SymbolLibrary library;
    vh::Ref<vh::Sprite> layer = vh::make<vh::Sprite>();

    void SetUp() override {
        EngineFixture::SetUp();
        EffectClasses::registerClasses();
        ASSERT_TRUE(library.loadFile(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols/effects.json").empty());
        ExplosionVisX::maker = [this] { return library.createAs<ExplosionVisX>(ExplosionVisX::SYMBOL); };
        stage->addChild(layer);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ExplosionVisX::maker = nullptr;
    }
    void displayFrames(int n) {
        for (int i = 0; i < n; ++i) stage->advanceFrame();
    }
    template <class T>
    vh::Ref<T> add(const char* symbol) {
        auto clip = library.createAs<T>(symbol);
        EXPECT_TRUE(clip) << symbol;
        if (clip) layer->addChild(clip);
        return clip;
    }
};

TEST_F(SmallClips, AGoldLabelShowsTheAmountAndEndsOnItsLastFrame) {
    auto label = add<PtsClipCash>("objects.ptsClipCashClip");
    ASSERT_TRUE(label);
    label->init2(250);
    auto text = labelText(*label);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "+250");
    EXPECT_EQ(text->defaultTextFormat().letterSpacing, 0);
    const int last = label->totalFrames();
    displayFrames(last - 1);
    EXPECT_EQ(label->parent(), layer.get());
    displayFrames(1);
    EXPECT_EQ(label->currentFrame(), last);
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_FALSE(label->registered());
}

TEST_F(SmallClips, AGoldLabelPlaysTheLootSoundOnce) {
    vh::Mixer mixer;
    std::vector<std::string> asked;
    SoundManager::reset();
    SoundManager::setMixer(&mixer);
    SoundManager::setSoundSource([&asked](const std::string& name) {
        asked.push_back(name);
        return vh::SoundBuffer::silence(300);
    });
    auto label = add<PtsClipCash>("objects.ptsClipCashClip");
    ASSERT_TRUE(label);
    label->init2(250);
    displayFrames(3);
    ASSERT_EQ(SoundManager::listedSounds().size(), 1u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find(PtsClipCash::LOOT_SOUND), std::string::npos) << asked[0];
    SoundManager::reset();
    SoundManager::setMixer(nullptr);
    SoundManager::setSoundSource(nullptr);
}

TEST_F(SmallClips, ASpeedLabelIsCentredAndEndsOnFrame35) {
    auto label = add<PtsClip>("objects.speedAddClip");
    ASSERT_TRUE(label);
    label->setX(300);
    label->init2(12);
    EXPECT_EQ(labelText(*label)->text(), "H12");
    const vh::Rectangle b = label->getChildAt(0)->getBounds(label.get());
    EXPECT_NEAR((b.left() + b.right()) / 2, 0, 1e-6);
    displayFrames(34);
    EXPECT_EQ(label->currentFrame(), 34);
    EXPECT_TRUE(label->registered());
    displayFrames(1);
    EXPECT_EQ(label->currentFrame(), 35);
    EXPECT_FALSE(label->registered());
    EXPECT_EQ(label->parent(), nullptr);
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
    EXPECT_EQ(bar->y(), 130);
    bar->diffY = -40;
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
    monster->setX(200);
    displayFrames(2);
    EXPECT_EQ(bar->x(), 100);
    bar->setVisible(true);
    displayFrames(1);
    EXPECT_EQ(bar->x(), 200);

    monster.reset();
    layer->removeChildren(0, 0);
    displayFrames(1);
    EXPECT_FALSE(bar->registered());
}

TEST_F(SmallClips, ExplosionLooksAreParkedAndReused) {
    auto first = ExplosionVisX::instanciateOne(10, 20, *layer);
    ASSERT_TRUE(first);
    EXPECT_EQ(layer->getChildIndex(first.get()), 0);
    EXPECT_EQ(first->totalFrames(), 7);
    displayFrames(7);
    EXPECT_TRUE(first->isInCache);
    ASSERT_EQ(ExplosionVisX::cache.size(), 1u);
    auto again = ExplosionVisX::instanciateOne(50, 60, *layer);
    auto fresh = ExplosionVisX::instanciateOne(70, 80, *layer);
    EXPECT_EQ(again, first);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(again->x(), 50);
    EXPECT_EQ(again->currentFrame(), 1);
    EXPECT_FALSE(again->isInCache);
    displayFrames(7);
    EXPECT_EQ(ExplosionVisX::cache.size(), 2u);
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
    EXPECT_NE(next, first);
    EXPECT_TRUE(next->registered());
    EXPECT_TRUE(ExplosionVisX::cache.empty());
    displayFrames(7);
    EXPECT_TRUE(next->isInCache);
    EXPECT_EQ(ExplosionVisX::cache.size(), 1u);
}

TEST_F(SmallClips, AShedRocketRisesThenFallsOutOfSight) {
    auto rocket = vh::make<FallingRocketContainer>();
    layer->addChild(rocket);
    rocket->setY(300);
    rocket->vY = -5;
    vh::Rng::script({0.5, 0.9});
    rocket->init();
    EXPECT_DOUBLE_EQ(rocket->vX, 3.5);
    EXPECT_DOUBLE_EQ(rocket->vR, 2.1);
    EXPECT_DOUBLE_EQ(rocket->scaleX(), 0.7);
    frames(1);
    EXPECT_DOUBLE_EQ(rocket->y(), 295);
    EXPECT_NEAR(rocket->vY, (-5 + 0.88) * 0.99, 1e-12);
    frames(200);
    EXPECT_FALSE(rocket->registered());
    EXPECT_EQ(rocket->parent(), nullptr);
}

}  // namespace
