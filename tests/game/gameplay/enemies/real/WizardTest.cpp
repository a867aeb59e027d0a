#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/collisionEngine/events/TouchEvent.h"
#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"
#include "game/gameplay/enemies/projectiles/WizardProjectiles.h"
#include "game/gameplay/enemies/real/Wizard.h"
#include "platform/core/Rng.h"

namespace varnholt::test {
namespace {

// A ball clip with five markers at known places: up, right, down, left and up-right. The balls
// come at "makeBallsAppear" (3) and circle in the loop "attack2" (60 to 100), which holds the
// throw frames 90 ("throw1") and 93 ("throw2"); "attack" starts the loop too, so a skull
// shooter alone reaches a throw frame.
constexpr const char* FIXTURE_CLIP = R"({
  "drawings": {"test.dot": [{"circle": [0, 0, 2], "fill": "#ffffff"}]},
  "symbols": {
    "test.ballClip": {
      "base": "WizardProjectiles",
      "frames": 120,
      "labels": {"makeBallsAppear": 3, "attack": 60, "attack2": 60, "hasShot": 110},
      "scripts": {"90": [{"event": "throw1"}], "93": [{"event": "throw2"}],
                  "100": [{"playFrom": "attack2"}], "111": ["stop"]},
      "children": [
        {"name": "proj1", "draw": "test.dot", "x": 0, "y": -10, "frames": [3, 100]},
        {"name": "proj2", "draw": "test.dot", "x": 10, "y": 0, "frames": [3, 100]},
        {"name": "proj3", "draw": "test.dot", "x": 0, "y": 10, "frames": [3, 100]},
        {"name": "proj4", "draw": "test.dot", "x": -10, "y": 0, "frames": [3, 100]},
        {"name": "proj5", "draw": "test.dot", "x": 6, "y": -8, "frames": [3, 100]}
      ]
    }
  }
})";
constexpr int MAKE_BALLS_FRAME = 3;
constexpr int THROW1_FRAME = 90;
constexpr int THROW2_FRAME = 93;

struct WizardTest : MonsterFixture {
    void SetUp() override {
        MonsterFixture::SetUp();
        auto errors = library.loadString(FIXTURE_CLIP, "wizard-fixture.json");
        ASSERT_TRUE(errors.empty()) << errors.front().message;
        // Both ball clips of the game are replaced by the fixture.
        SwcDefine::setMaker([this](const std::string& name) {
            if (name == ZeldaSkullEnemy::FIVE_BALL_CLIP || name == ZeldaSkullEnemy::SIX_BALL_CLIP)
                return library.create("test.ballClip");
            return library.create(name);
        });
    }

    void TearDown() override {
        BasicProjectile::emptyCache();
        MonsterFixture::TearDown();
    }

    std::vector<vh::Ref<BasicProjectile>> balls() { return inGameLayer<BasicProjectile>(); }

    static int throwFrame(const ZeldaSkullEnemy& m) {
        return m.awaitedThrow() == WizardProjectiles::THROW1 ? THROW1_FRAME : THROW2_FRAME;
    }

    // Ticks until `done` holds (at most `limit`); -1 when it never did.
    template <class Fn>
    int ticksUntil(Fn done, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (done()) return i;
        }
        return -1;
    }

    // A contact of the knight's sword zone on the monster's weak zone.
    void knightLandsOn(BasicNinjaEnemy& monster, MainChar& knight) {
        auto zone = library.createAs<CollisionClip>("objects.AttackCol");
        ASSERT_TRUE(zone);
        knight.addChild(zone);
        TouchEvent event(TouchEvent::MY_TYPE + "weak", zone.get(), nullptr);
        monster.dispatchEvent(event);
        knight.removeChild(zone.get());
    }
};

TEST_F(WizardTest, TheCycleFollowsItsDelaysAndTheBallClipsThrowFrame) {
    for (std::uint32_t seed : {3u, 11u}) {
        vh::Rng::seed(seed);
        auto w = spawn<Wizard>("enemy.wizardLv1");
        ASSERT_TRUE(w && w->myProjClip);
        WizardProjectiles& clip = *w->myProjClip;
        EXPECT_EQ(w->numProjectiles, 5);
        // Placed on the screen, its ball clip with it, balls away.
        EXPECT_GE(w->x(), 20);
        EXPECT_LT(w->x(), 700);
        EXPECT_GE(w->y(), 200);
        EXPECT_LT(w->y(), 400);
        EXPECT_EQ(clip.x(), w->x());
        EXPECT_EQ(clip.y(), w->y());
        EXPECT_EQ(w->currentLabel(), Wizard::APPEAR);

        EXPECT_EQ(ticksUntil([&] { return clip.currentFrame() == MAKE_BALLS_FRAME; }), Wizard::BALLS_DELAY);
        EXPECT_EQ(ticksUntil([&] { return !w->awaitedThrow().empty(); }), Wizard::LISTEN_DELAY);
        int t = Wizard::BALLS_DELAY + Wizard::LISTEN_DELAY;
        const int thrown = throwFrame(*w);
        // The clip stops on the throw frame it was waiting for; the balls fly 20 frames later.
        int dangerFrom = -1, heldAt = -1, shotAt = -1;
        while (shotAt < 0 && t < 400) {
            tick();
            ++t;
            if (dangerFrom < 0 && w->flagDangerSpike) dangerFrom = t;
            if (heldAt < 0 && clip.currentFrame() == thrown) heldAt = t;
            if (!balls().empty()) shotAt = t;
        }
        EXPECT_EQ(heldAt, Wizard::BALLS_DELAY + thrown - MAKE_BALLS_FRAME) << seed;
        EXPECT_EQ(shotAt, heldAt + ZeldaSkullEnemy::THROW_DELAY) << seed;
        // Dangerous from 81 frames after the balls came until the shot.
        EXPECT_EQ(dangerFrom, Wizard::BALLS_DELAY + Wizard::DANGER_DELAY);
        EXPECT_FALSE(w->flagDangerSpike);
        EXPECT_EQ(clip.currentLabel(), WizardProjectiles::HAS_SHOT);
        EXPECT_FALSE(clip.isPlaying());

        // One ball per marker, each flying out the way its marker is seen from the clip's centre.
        std::vector<double> vx;
        for (const auto& b : balls()) vx.push_back(b->vX);
        std::sort(vx.begin(), vx.end());
        const double speed = w->projectileSpeed;
        const std::vector<double> expected{-speed, 0, 0, speed * 0.6, speed};
        ASSERT_EQ(vx.size(), expected.size());
        for (size_t i = 0; i < vx.size(); ++i) EXPECT_NEAR(vx[i], expected[i], 1e-9) << i;

        // Vanish 5 frames after the shot; the drawing's "disappeared" takes it off screen.
        EXPECT_EQ(ticksUntil([&] { return w->currentLabel() == Wizard::DISAPPEAR; }), Wizard::VANISH_DELAY);
        const int offAfter = ticksUntil([&] { return w->x() == Wizard::OFF_SCREEN; });
        EXPECT_GT(offAfter, 0);
        EXPECT_LT(offAfter, Wizard::REAPPEAR_DELAY);
        EXPECT_FALSE(w->visible());
        EXPECT_EQ(clip.x(), Wizard::OFF_SCREEN);
        // Back on screen 20 frames after vanishing, its balls again 15 frames later.
        EXPECT_EQ(offAfter + ticksUntil([&] { return w->visible(); }), Wizard::REAPPEAR_DELAY);
        EXPECT_GE(w->y(), 200);
        EXPECT_EQ(clip.y(), w->y());
        EXPECT_EQ(ticksUntil([&] { return clip.currentFrame() == MAKE_BALLS_FRAME; }), Wizard::BALLS_DELAY);
        // It stands still: no physics between its teleports.
        const vh::Point at(w->x(), w->y());
        tick(10);
        EXPECT_EQ(w->x(), at.x);
        EXPECT_EQ(w->y(), at.y);
        w->destroy();
        for (const auto& b : balls()) b->destroy();
    }
}

TEST_F(WizardTest, LandingHurtsTheKnightOnlyWhileTheWizardIsDangerous) {
    auto knight = makeKnight();
    Global::launchPercent = 0.5;
    send("launchMainChar");
    tick(MainChar::LAUNCH_FRAMES);
    auto w = spawn<Wizard>("enemy.wizardLv1");
    ASSERT_TRUE(w);
    knight->vY = 4;  // falling onto it
    const int lives = knight->curLife();
    knightLandsOn(*w, *knight);
    EXPECT_EQ(knight->curLife(), lives);
    EXPECT_TRUE(w->touchedThisFrame);  // the strike is registered all the same

    ASSERT_GT(ticksUntil([&] { return w->flagDangerSpike; }), 0);
    knight->vY = 4;
    knightLandsOn(*w, *knight);
    EXPECT_EQ(knight->curLife(), lives - 1);
    EXPECT_TRUE(w->touchedThisFrame);
}

TEST_F(WizardTest, DeathParksTheBallClipAndEndsTheCycle) {
    auto w = spawn<Wizard>("enemy.wizardLv1");
    ASSERT_TRUE(w && w->myProjClip);
    vh::Ref<WizardProjectiles> clip = w->myProjClip;
    tick(Wizard::BALLS_DELAY + Wizard::LISTEN_DELAY + 5);  // waiting for its throw
    w->die(nullptr);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_TRUE(clip->ended());
    EXPECT_EQ(ticksUntil([&] { return !balls().empty(); }, 300), -1);
}

TEST_F(WizardTest, AtTheFloorCutsceneItFallsAwayWithItsBallClip) {
    auto w = spawn<Wizard>("enemy.wizardLv1");
    ASSERT_TRUE(w && w->myProjClip);
    vh::Ref<WizardProjectiles> clip = w->myProjClip;
    tick(Wizard::BALLS_DELAY + Wizard::LISTEN_DELAY);
    send("enterFloorCutscene");
    const double from = w->y();
    tick(3);
    EXPECT_GT(w->y(), from);
    EXPECT_EQ(clip->y(), w->y() - w->vY + 2);  // placed before the step moves the wizard
    EXPECT_GT(ticksUntil([&] { return w->isInCache; }, 60), 0);
    EXPECT_TRUE(clip->ended());
}

TEST_F(WizardTest, ASkullShooterAloneThrowsOnceAndSkipsMarkersItsClipLacks) {
    auto z = vh::make<ZeldaSkullEnemy>();
    z->tag = "plainTestSkull";
    z->assetToShootString = "SkullBalls";
    z->numProjectiles = 7;  // two more than the clip's markers
    z->setX(360);
    z->setY(300);
    level->gameLayer->addChildAt(z, 0);
    testing::internal::CaptureStderr();
    z->init();
    z->myForce->y = 0;
    ASSERT_TRUE(z->myProjClip);
    // Countdown 45 - 30 - 30, at least 1: the wind-up at the first step, no warning frame.
    tick();
    EXPECT_FALSE(z->awaitedThrow().empty());
    const int thrown = ticksUntil([&] { return !balls().empty(); });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(balls().size(), 5u);
    EXPECT_NE(said.find("proj7"), std::string::npos);
    EXPECT_NE(said.find("proj6"), std::string::npos);
    // The clip plays on from "attack" (60, entered at the start) and stops on the chosen throw
    // frame; the first step was ticked above.
    EXPECT_EQ(1 + thrown, throwFrame(*z) - 60 + ZeldaSkullEnemy::THROW_DELAY);
    for (const auto& b : balls()) b->destroy();
    // Never again, though its clip is played once more.
    z->myProjClip->playFrom(WizardProjectiles::MAKE_BALLS_APPEAR);
    EXPECT_EQ(ticksUntil([&] { return !balls().empty(); }, 300), -1);
    z->timelineSpawn();
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
}

}  // namespace
}  // namespace varnholt::test
