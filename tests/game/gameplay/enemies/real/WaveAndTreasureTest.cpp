/*
 * Covers three enemies: the special monster whose departure can end a wave, the dasher that winds
 * up and fires a beam, and the treasure carrier that bursts into powerups. The wave tests rest on
 * two shared pieces of state, the static count of dangerous monsters and the `spawnSpecialFinish`
 * event, which the fixture counts. The dasher tests watch its timeline frame by frame or place it
 * at chosen positions, and the treasure tests compare what lies on the game layer with the shield
 * level.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/EvntMed.h"
#include "game/display/framer/FrameMaster.h"
#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/gameplay/enemies/real/GoodiesFilled.h"
#include "game/gameplay/enemies/real/HarrassHadoukenEnemy.h"
#include "game/gameplay/enemies/real/SpecialSpawnEnemy.h"
#include "game/objects/GoldBag.h"
#include "game/objects/LifePack.h"
#include "platform/core/Rng.h"

namespace varnholt::test {
namespace {

struct WaveAndTreasureTest : MonsterFixture {
    int finishes = 0;
    vh::ListenerId finishListener{};
    void SetUp() override {
        MonsterFixture::SetUp();
        finishListener = EvntMed::inst().addEventListener("spawnSpecialFinish", [this](vh::Event&) { ++finishes; });
    }
    void TearDown() override {
        // The listener captures this fixture, while the event hub is a singleton that outlives it.
        // Left registered, it would write to a destroyed object on the next event.
        EvntMed::inst().removeListener(finishListener);
        MonsterFixture::TearDown();
    }

    vh::Ref<SpecialSpawnEnemy> special(double x = 360) {
        auto m = vh::make<SpecialSpawnEnemy>();
        m->tag = "plainSpecial";
        m->setX(x);
        m->setY(300);
        level->gameLayer->addChild(m);
        m->init();
        return m;
    }
};

TEST_F(WaveAndTreasureTest, TheLastSpecialMonsterToGoEndsTheWaveOnce) {
    auto knight = makeKnight();
    auto a = special(), b = special(), c = special();
    // Each special monster counts itself as dangerous on `init`, without a `timelineSpawn`.
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 3);
    a->destroyAndPutIntoCache();
    // Dying and then leaving for the cache must lower the count once, not twice; otherwise the
    // wave would end while `c` still lives.
    b->die(nullptr);
    b->destroyAndPutIntoCache();
    EXPECT_EQ(finishes, 0);
    c->destroyAndPutIntoCache();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
    c->destroy();  // the run's clearing later: no second count, no second event
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
}

TEST_F(WaveAndTreasureTest, NoEndWhileAnotherWaveMonsterLivesDuringTheCutsceneOrTheClearing) {
    auto knight = makeKnight();
    auto wave = plain([](BasicNinjaEnemy&) {});
    // An ordinary monster enters the count here, so when the special one leaves the count is still
    // 1 and the wave goes on.
    wave->timelineSpawn();
    special()->destroyAndPutIntoCache();
    EXPECT_EQ(finishes, 0);
    // Removes the ordinary monster, so that in the next case only the cutscene flag can hold the
    // event back.
    wave->destroyAndPutIntoCache();

    knight->jetpackCutDoor = true;
    special()->destroyAndPutIntoCache();
    EXPECT_EQ(finishes, 0);
    knight->jetpackCutDoor = false;

    special();
    special();
    // Clearing removes both specials and brings the count to 0, yet must not pass for a finished
    // wave.
    send("destroyAllCoreClips");
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
}

TEST_F(WaveAndTreasureTest, SpecialMonsterTurnsAtTheWalls) {
    auto m = special(700);
    m->vX = 5;
    m->myForce->y = 0;
    for (int i = 0; i < 5 && m->vX > 0; ++i) tick();
    EXPECT_LT(m->vX, 0);
    EXPECT_EQ(m->scaleX(), -1);
    EXPECT_DOUBLE_EQ(m->scaleY(), 0.7);
}

TEST_F(WaveAndTreasureTest, DasherWindsUpAndFiresOnItsPeriodFromTheHover) {
    auto knight = makeKnight();
    auto d = spawn<HarrassHadoukenEnemy>("enemy.dasherLv1", 360, 400, 0, 0);
    ASSERT_TRUE(d);
    // The three factors make 0.528.
    EXPECT_NEAR(d->myForce->y, 0.4 * 1.2 * 1.1, 1e-12);
    EXPECT_GE(d->currentHeight, 360);
    EXPECT_LE(d->currentHeight, 379);
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
    d->timelineSpawn();
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
    // Frames until the first wind-up: the period less the warning and the advance. It must be
    // positive, or the frame comparison below would mean nothing.
    const int first = d->maxTimeBeforeShooting - d->warningTime - d->firstAdvance;
    ASSERT_GT(first, 0);
    int windUp = -1, beam = -1, idle = -1;
    for (int i = 1; i <= 400 && idle < 0; ++i) {
        const bool wasAttacking = d->attacking;
        // Both states are read before the tick, so that a change can be pinned to the tick that
        // caused it.
        const int frame = d->currentFrame();
        tick();
        if (!wasAttacking && d->attacking && windUp < 0) windUp = i;
        // The beam starts when the playhead moves onto "attack"; frames spent standing there are
        // not counted again.
        if (windUp > 0 && beam < 0 && d->currentFrame() == d->frameOfLabel("attack") && frame != d->currentFrame())
            beam = i;
        if (beam > 0 && wasAttacking && !d->attacking) idle = i;
    }
    EXPECT_EQ(windUp, first);
    EXPECT_EQ(beam - windUp, d->warningTime);
    EXPECT_EQ(idle - beam, HarrassHadoukenEnemy::BEAM_FRAMES);
}

TEST_F(WaveAndTreasureTest, EachDashersBeamReachesUpAtTheKnightAboveIt) {
    // A dasher hovers low on the screen, under the knight: its beam must go up to reach him.
    for (const char* kind : {"enemy.dasherLv1", "enemy.dasherLv2", "enemy.dasherLvX"}) {
        auto d = spawn<HarrassHadoukenEnemy>(kind, 360, 370, 0, 0);
        ASSERT_TRUE(d) << kind;
        // Two frames past the label, where the beam's zone is expected on the timeline.
        d->stopAt(d->frameOfLabel("attack") + 2);
        auto zone = d->getChildByName("beamZone");
        ASSERT_TRUE(zone) << kind;
        const vh::Rectangle reach = zone->getBounds(level->gameLayer.get());
        // y grows downwards: the zone's bottom edge may not lie below the dasher, and its top must
        // be over 150 higher, above 220 for a dasher at 370.
        EXPECT_LE(reach.y + reach.height, d->y()) << kind;
        EXPECT_LT(reach.y, d->y() - 150) << kind;
        EXPECT_LT(std::abs(reach.x + reach.width / 2 - d->x()), 5) << kind;
        d->destroy();
    }
}

TEST_F(WaveAndTreasureTest, DasherTurnsBackAtTheSideWallsButLeavesThroughTheTop) {
    auto d = spawn<HarrassHadoukenEnemy>("enemy.dasherLv1", 780, 300);
    d->curDirChange = 5;
    d->vX = 0;
    d->vY = 0;
    d->myForce->y = 0;
    tick();  // the base's test: x > 850 leaves; 780 is past 760 only
    // Beyond the base's limit of 850, where another monster would leave; the dasher must stay.
    d->setX(860);
    tick();
    EXPECT_FALSE(d->isInCache);
    EXPECT_LE(d->curDirChange, 45);
    d->setX(300);
    d->setY(-200);
    // Far above the screen and still rising, it does go to the cache.
    d->vY = -5;
    tick();
    EXPECT_TRUE(d->isInCache);
}

TEST_F(WaveAndTreasureTest, TreasureBurstCountsAndLevelsByShield) {
    auto knight = makeKnight();
    struct Case {
        int shieldLevel;  // stored level; the line's value is level + 1
        int minDrops, maxDrops, minGold, maxGold;
    };
    for (Case c : {Case{0, 3, 3, 1, 2}, Case{6, 3, 5, 4, 5}}) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            // Reseeding before each spawn makes every round repeatable, and twenty seeds give the
            // random counts room to vary within their bounds.
            vh::Rng::seed(seed);
            Global::gameStats->shield = c.shieldLevel;
            auto t = spawn<GoodiesFilled>("enemy.goodies_filled", 360, 300);
            ASSERT_TRUE(t);
            // `drops` below lists all powerups on the layer, so the number already there is
            // subtracted.
            const auto before = inGameLayer<Powerup>().size();
            t->die(knight.get());
            const auto drops = inGameLayer<Powerup>();
            int hearts = 0, bags = 0;
            for (auto& p : drops) {
                if (std::dynamic_pointer_cast<LifePack>(p)) ++hearts;
                if (auto bag = std::dynamic_pointer_cast<GoldBag>(p)) {
                    ++bags;
                    EXPECT_GE(bag->lvl, c.minGold) << seed;
                    EXPECT_LE(bag->lvl, c.maxGold) << seed;
                }
            }
            const int n = static_cast<int>(drops.size() - before);
            EXPECT_GE(n, c.minDrops) << seed;
            EXPECT_LE(n, c.maxDrops) << seed;
            EXPECT_LE(hearts, 1) << seed;
            // Clears the layer, so the next seed's hearts and bags are not mixed with these.
            for (auto& p : drops) p->destroy();
            t->destroy();
        }
    }
    // Two cases of 20 seeds make 40 kills, each expected to report to the mission.
    EXPECT_GE(count("increment:goodies_q1"), 40);
}

TEST_F(WaveAndTreasureTest, TreasureIgnoresBombsAndFromTheLeftIsMirrored) {
    auto t = spawn<GoodiesFilled>("enemy.goodies_filled", -22, 300);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->scaleX(), -1);
    // A strike of 5 with both flags set must leave it alive; the plain `die` below still works.
    t->hurt(5, nullptr, true, true);
    EXPECT_FALSE(t->isDead);
    t->die(nullptr);  // no attacker: missions, no drops
    EXPECT_TRUE(inGameLayer<Powerup>().empty());
    EXPECT_EQ(count("increment:goodies_q2"), 1);
}

}  // namespace
}  // namespace varnholt::test
