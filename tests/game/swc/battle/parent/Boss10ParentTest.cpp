/*
 * Checks the Boss10 monster alone and inside the whole shell. The first fixture scripts the random
 * draws, starts bursts by hand and reads the shots that appear in the game layer, or kills the
 * boss and reads the statics his death changes. The second counts frames from the death to the
 * overlay and on to the menus. Both turn readyToShoot off after the spawn, since a burst of the
 * boss's own would use up scripted draws or add shots. Shared caches and run statics are cleared
 * in each TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "game/GameBoot.h"
#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/support/RunEndStage.h"
#include "game/ui/AllClearedUI.h"
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "game/swc/battle/parent/Boss10Parent.h"
#include "platform/core/Rng.h"

namespace varnholt::test {
namespace {

struct Boss10ParentTest : MonsterFixture {
    void TearDown() override {
        // The cache is shared by the tests, so shots kept in it must not reach the next one.
        BasicProjectile::emptyCache();
        MonsterFixture::TearDown();
    }

    // Can return null, so callers assert the result before using it.
    vh::Ref<Boss10Parent> boss() {
        auto made = spawn<Boss10Parent>("enemy.Boss10", 400, 300);
        if (made) made->readyToShoot = false;  // bursts started by the test only
        return made;
    }

    // The velocities of the shots of one burst, in the order fired.
    std::vector<vh::Point> burst(Boss10Parent& b, int limit = 300) {
        std::vector<vh::Point> shots;
        // Shots are told apart by address; those already in the layer are entered first and so are
        // not reported.
        std::set<const BasicProjectile*> seen;
        for (auto& p : inGameLayer<BasicProjectile>()) seen.insert(p.get());  // earlier bursts
        // Ends when the burst is complete or after limit ticks. In the second case the list is
        // short, which is why callers check its size.
        for (int i = 0; i < limit && static_cast<int>(shots.size()) < b.burstNumber; ++i) {
            tick();
            // insert reports true only for a shot not met before, so each velocity is taken in the
            // tick the shot first appears.
            for (auto& p : inGameLayer<BasicProjectile>())
                if (seen.insert(p.get()).second) shots.push_back({p->vX, p->vY});
        }
        return shots;
    }
};

TEST_F(Boss10ParentTest, BurstSizeWayAndKindComeFromThreeDraws) {
    struct Case {
        double sizeDraw, wayDraw, kindDraw;
        int shots, way;
        const char* kind;
    };
    // The sizes fit 5 plus the whole part of 5 times the draw: 0.5 gives 5 + 2 = 7 and 0.999 gives
    // 5 + 4 = 9. The way draws 0.39 and 0.4 sit on either side of the change from way 0 to way 1.
    for (Case c : {Case{0.0, 0.39, 0.0, 5, 0, "Shuriken"}, Case{0.999, 0.4, 0.74, 9, 1, "Shuriken3"},
                   Case{0.5, 0.9, 0.99, 7, 1, "FollowShotProj"}}) {
        auto b = boss();
        ASSERT_TRUE(b);
        // Scripted after the spawn, so that the three values are left for beginShooting, which
        // takes them in the order size, way, kind.
        vh::Rng::script({c.sizeDraw, c.wayDraw, c.kindDraw});
        b->beginShooting();
        EXPECT_EQ(b->burstNumber, c.shots);
        EXPECT_EQ(b->curBurstNumber, c.shots);
        EXPECT_EQ(b->shootWay, c.way);
        EXPECT_EQ(b->assetToShoot(), std::string("enemy.") + c.kind);
        // Halted for the warning.
        EXPECT_EQ(b->vX, 0);
        EXPECT_EQ(b->airAcceleration, 0);
        // Takes this boss away before the next case spawns another.
        b->destroy();
    }
}

TEST_F(Boss10ParentTest, FanShotsFlyAtSpeedTwoSweepingFromTenDegreesAimedShotsAtProjectileSpeed) {
    makeKnight();
    auto b = boss();
    ASSERT_TRUE(b);
    // Chosen to differ from the fan's speed of 2, so the measured speed shows which kind of burst
    // was fired.
    b->projectileSpeed = 7;
    vh::Rng::script({0.0, 0.9, 0.0});  // 5 shots, a fan
    b->beginShooting();
    const std::vector<vh::Point> fan = burst(*b);
    ASSERT_EQ(fan.size(), 5u);
    for (std::size_t k = 0; k < fan.size(); ++k) {
        EXPECT_NEAR(std::hypot(fan[k].x, fan[k].y), 2, 1e-9) << k;
        // Screen y grows downward, so it is negated to make upward angles positive.
        const double degrees = std::atan2(-fan[k].y, fan[k].x) * 180 / std::numbers::pi;
        // The five shots are expected at 10, 42, 74, 106 and 138 degrees.
        EXPECT_NEAR(degrees, 10 + 32.0 * static_cast<double>(k), 1e-6) << k;
    }
    // Moving again 10 frames after the first shot.
    EXPECT_DOUBLE_EQ(b->airAcceleration, Boss10Parent::DRIFT_ACCELERATION);

    // Switched off again in case the first burst turned it on; a burst of the boss's own would
    // take the draws scripted next.
    b->readyToShoot = false;
    vh::Rng::script({0.0, 0.1, 0.0});  // 5 shots, aimed
    b->beginShooting();
    const std::vector<vh::Point> aimed = burst(*b);
    ASSERT_EQ(aimed.size(), 5u);
    // Only the speed is checked here, not the direction.
    for (const vh::Point& v : aimed) EXPECT_NEAR(std::hypot(v.x, v.y), 7, 1e-9);
}

TEST_F(Boss10ParentTest, KilledDuringTheWarningItFiresNoShot) {
    auto knight = makeKnight();
    auto b = boss();
    ASSERT_TRUE(b);
    vh::Rng::script({0.0, 0.9, 0.0});
    b->beginShooting();
    tick(5);
    b->die(knight.get());
    // Runs past the full length of the warning and 20 ticks more, so a shot still pending after
    // the death would have shown up.
    tick(b->warningTime + 20);
    EXPECT_TRUE(inGameLayer<BasicProjectile>().empty());
}

TEST_F(Boss10ParentTest, DeathSwitchesToEndlessInItsFrameAndTheKnightCanNoLongerBeHurt) {
    auto knight = makeKnight();
    // The record starts at a value other than 0 and endless mode starts off, so the changes made
    // by the death can be seen.
    Global::gameStats->maxRecord = 4200;
    Global::gameStats->infiniteMode = false;
    Global::gameStats->lastKilledBoss = 10;
    GameplayMain::inBoss = true;
    PlayerInterface::isActive = true;
    auto b = boss();
    ASSERT_TRUE(b);
    // Less health than the strike of 1 takes, so a single hit kills.
    b->health = 0.5;
    b->strikeHurt(1, *knight);
    ASSERT_TRUE(b->isDead);
    EXPECT_TRUE(Global::gameStats->infiniteMode);
    EXPECT_TRUE(Global::infiniteMode);
    EXPECT_EQ(Global::gameStats->maxRecord, 0);
    EXPECT_FALSE(PlayerInterface::isActive);
    EXPECT_FALSE(GameplayMain::inBoss);
    // Not a floor boss: no kill counted.
    EXPECT_EQ(Global::gameStats->lastKilledBoss, 10);

    // Read after the boss's death and compared after both a hit and a direct die(), neither of
    // which may cost a life.
    const int lives = knight->curLife();
    knight->getHurt();
    knight->die();
    EXPECT_EQ(knight->curLife(), lives);
    EXPECT_FALSE(knight->reliving);
}


// The final boss in the whole shell: the front controller, the drawn all-cleared overlay and a
// run controller that records what it is told, with the boss on a level of its own.
struct Boss10EndingTest : RunEndStage {
    vh::Ref<LevelSprite> level = vh::make<LevelSprite>();

    void SetUp() override {
        RunEndStage::SetUp();
        // Registered before the files are loaded and the boss is made from them by name.
        GameBoot::registerClasses();
        for (const char* file : {"/assets/symbols/collision.json", "/assets/symbols/effects.json", "/assets/symbols/bosses.json",
                                 "/assets/symbols/projectiles.json"}) {
            auto errors = library.loadFile(std::string(VARNHOLT_SOURCE_DIR) + file);
            // Stops at the first file with errors and prints the first of them.
            ASSERT_TRUE(errors.empty()) << errors.front().text();
        }
        MonsterLinks::reset();
        GameplayMain::levelContent = level;
        GameplayMain::resetRunEnd();
    }
    void TearDown() override {
        // Clips end while the level and the shell still exist; the base TearDown comes last.
        EvntMed::inst().dispatchEvent(EventCache::event("destroyAllCoreClips"));
        CoreClip::releaseEnded();
        BasicProjectile::emptyCache();
        GameplayMain::levelContent.reset();
        GameplayMain::inBoss = false;
        GameplayMain::resetRunEnd();
        MonsterLinks::reset();
        RunEndStage::TearDown();
    }
    vh::Ref<Boss10Parent> spawnBoss() {
        // The cast gives null when the symbol is missing or of another class; the failure is
        // recorded and the caller has to check.
        auto boss = std::dynamic_pointer_cast<Boss10Parent>(library.create("enemy.Boss10"));
        EXPECT_TRUE(boss);
        if (!boss) return nullptr;
        // Name, position and parent are set before init, so that init can already rely on them.
        boss->assetClassName = "enemy.Boss10";
        boss->setX(400);
        boss->setY(300);
        level->gameLayer->addChildAt(boss, 0);
        boss->init();
        boss->readyToShoot = false;
        return boss;
    }
    int pauses() const { return static_cast<int>(std::count(journal().begin(), journal().end(), "pauseGameplay")); }
    // Runs frames until the front controller has left the run for the menus (the scheduler
    // back in "interface"); the frames run, or -1.
    int framesUntilMenus(int limit) {
        // Counting from 1 includes the frame in which the mode changes, so a switch in the very
        // first frame returns 1.
        for (int f = 1; f <= limit; ++f) {
            runFrame();
            if (FrameMaster::instance().currentMode() == "interface") return f;
        }
        return -1;
    }
};

TEST_F(Boss10EndingTest, OverlayOpensSixtyFramesAfterTheDeathAndEndlessModeFollowsAt140EvenAfterAPause) {
    // One pass without a pause and one with 30 paused frames; both must give the same frame
    // counts.
    for (int paused : {0, 30}) {
        SCOPED_TRACE(paused);
        startReturning([](GameStats& s) { s.lastKilledBoss = 10; });
        FrameMaster::instance().setCurrentMode("playing");
        // The first pass leaves the run marked as cleared, and the second must not start that way.
        Global::gameplayCleared = false;
        GameplayMain::resetRunEnd();  // each pass stands for a run of its own
        journal().clear();
        auto boss = spawnBoss();
        ASSERT_TRUE(boss);
        boss->die(nullptr);
        ASSERT_TRUE(boss->isDead);

        if (paused) {
            // Sets the mode directly instead of calling pauseGameplay, so this pause adds nothing
            // to what pauses() counts.
            FrameMaster::instance().setCurrentMode("paused");
            runFrames(paused);
            EXPECT_EQ(top<AllClearedUI>(), nullptr) << "the delays halt while paused";
            FrameMaster::instance().setCurrentMode("playing");
        }
        // 59 frames without the overlay and one more with it fix the opening at frame 60. The wait
        // for the menus is counted from there, so 60 + 80 makes the 140 frames in the test's name.
        runFrames(59);
        EXPECT_EQ(top<AllClearedUI>(), nullptr);
        runFrame();
        ASSERT_NE(top<AllClearedUI>(), nullptr) << "60 frames after the death";
        EXPECT_TRUE(Global::infiniteMode);

        // The overlay plays its 80 frames and reports the knight's death once; the switch to
        // the endless mode comes 140 frames after the death and stores the record.
        EXPECT_EQ(framesUntilMenus(200), 80);
        EXPECT_EQ(top<AllClearedUI>(), nullptr);
        EXPECT_EQ(pauses(), 1) << "the switch pauses the run";
        // A fresh record loaded from the store shows that the switch was saved and not just set in
        // memory.
        GameStats stored;
        stored.load();
        EXPECT_TRUE(stored.infiniteMode);
        EXPECT_EQ(stored.maxRecord, 0);
        // The overlay's report of the death ends the run once, 15 frames after it.
        runFrames(30);
        EXPECT_EQ(pauses(), 2);
        EXPECT_EQ(top<AllClearedUI>(), nullptr) << "no second overlay";
        // The boss, the shell and the remaining clips go before the next pass starts a shell of
        // its own.
        boss.reset();
        stop();
        EvntMed::inst().dispatchEvent(EventCache::event("destroyAllCoreClips"));
        CoreClip::releaseEnded();
    }
}

}  // namespace
}  // namespace varnholt::test
