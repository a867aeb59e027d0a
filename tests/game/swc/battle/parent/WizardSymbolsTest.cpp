/*
 * Plays the wizards' ball clips and the wizards themselves tick by tick and checks the timing that
 * a throw depends on. The first two tests play a label, count ticks and let a listener mark the
 * event, while the third lets a spawned wizard act until balls turn up in the game layer. Each
 * loop destroys what it made before the next kind starts, so nothing left over is counted for the
 * wrong kind.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"
#include "game/gameplay/enemies/projectiles/WizardProjectiles.h"
#include "game/swc/battle/parent/wizardLv1Parent.h"
#include "game/swc/battle/parent/wizardProjParent.h"

namespace varnholt::test {
namespace {

struct WizardSymbolsTest : MonsterFixture {
    // The projectile cache is static and outlives a test, so it is emptied here, before the base
    // fixture takes its world down.
    void TearDown() override {
        BasicProjectile::emptyCache();
        MonsterFixture::TearDown();
    }
};

TEST_F(WizardSymbolsTest, BallClipsThrowLongEnoughAfterTheirBallsComeAndHoldTheirMarkers) {
    struct Case {
        const char* clip;
        int markers;
    };
    for (Case c : {Case{"enemy.wizardProj", 5}, Case{"enemy.wizardLv2Proj", 6}, Case{"enemy.wizardLvXProj", 6}}) {
        auto clip = library.createAs<wizardProjParent>(c.clip);
        ASSERT_TRUE(clip) << c.clip;
        level->gameLayer->addChild(clip);
        clip->init();
        int ticks = 0, throw1 = -1, throw2 = -1;
        int markersAtThrow = 0;
        // Markers are numbered from 1 without gaps, so the count ends at the first number that
        // gives none. It runs inside the THROW1 listener because the markers matter at that very
        // moment.
        auto count = [&] {
            markersAtThrow = 0;
            while (clip->marker(markersAtThrow + 1)) ++markersAtThrow;
        };
        clip->addEventListener(WizardProjectiles::THROW1, [&](vh::Event&) { throw1 = ticks; count(); });
        clip->addEventListener(WizardProjectiles::THROW2, [&](vh::Event&) { throw2 = ticks; });
        clip->playFrom(WizardProjectiles::ATTACK);
        tick(5);
        EXPECT_EQ(clip->currentFrame(), wizardProjParent::HOLD_AWAY) << c.clip;  // balls away
        EXPECT_FALSE(clip->marker(1));
        clip->playFrom(WizardProjectiles::MAKE_BALLS_APPEAR);
        // Ticks are counted from the balls' appearance, since the five ticks above leave the
        // counter at 0. The limit of 200 turns a clip that never throws into a failure instead of
        // a hang.
        for (; ticks < 200 && (throw1 < 0 || throw2 < 0); ++ticks) tick();
        // The skull shooter starts listening 30 frames after the balls come.
        EXPECT_GT(throw1, 30) << c.clip;
        EXPECT_GT(throw2, 30) << c.clip;
        EXPECT_EQ(markersAtThrow, c.markers) << c.clip;
        clip->stopAt(WizardProjectiles::HAS_SHOT);
        EXPECT_FALSE(clip->marker(1)) << c.clip;
        clip->destroy();
    }
}

TEST_F(WizardSymbolsTest, AVanishingWizardIsTakenOffBeforeItsNextAppearanceAndHolds) {
    for (const char* kind : {"enemy.wizardLv1", "enemy.wizardLv2", "enemy.wizardLvX"}) {
        auto w = spawn<wizardLv1Parent>(kind);
        ASSERT_TRUE(w) << kind;
        int gone = -1;
        // Any value from 0 up means the event has come; the time it took is read from the loop
        // counter.
        w->addEventListener(Wizard::DISAPPEARED, [&](vh::Event&) { gone = 0; });
        w->playFrom(Wizard::DISAPPEAR);
        int ticks = 0;
        for (; ticks < 60 && gone < 0; ++ticks) tick();
        EXPECT_GE(gone, 0) << kind;
        EXPECT_LT(ticks, Wizard::REAPPEAR_DELAY) << kind;
        EXPECT_FALSE(w->visible()) << kind;
        tick(30);
        EXPECT_EQ(w->currentFrame(), wizardLv1Parent::HOLD) << kind;
        w->destroy();
    }
}

TEST_F(WizardSymbolsTest, EachWizardThrowsOneBallOfItsKindPerMarker) {
    struct Case {
        const char* kind;
        const char* ball;
        int balls;
    };
    for (Case c : {Case{"enemy.wizardLv1", "enemy.SkullBalls", 5}, Case{"enemy.wizardLv2", "enemy.SkullBalls2", 6},
                   Case{"enemy.wizardLvX", "enemy.SkullBalls2", 6}}) {
        auto w = spawn<Wizard>(c.kind);
        ASSERT_TRUE(w) << c.kind;
        std::vector<vh::Ref<BasicProjectile>> shots;
        // Stops at the first tick that shows a ball, so the size check below also demands that the
        // whole volley leaves in one tick.
        for (int i = 0; i < 400 && shots.empty(); ++i) {
            tick();
            shots = inGameLayer<BasicProjectile>();
        }
        ASSERT_EQ(shots.size(), static_cast<size_t>(c.balls)) << c.kind;
        for (const auto& s : shots) {
            EXPECT_EQ(s->tag, c.ball);
            s->destroy();
        }
        w->destroy();
    }
}

}  // namespace
}  // namespace varnholt::test
