/*
 * Checks the life of a monster from spawn through hover, strikes, drops and death to parking in
 * the cache, mostly on plain monsters whose fields a callback sets. Drops are made predictable by
 * scripting the random draws, and missions by counting recorded calls. The knight's damage, the
 * floor, the pending drops and the count of dangerous monsters are shared state that decides the
 * outcomes, so the tests set them before the spawn or death that reads them. Runs are ended with
 * destroyAllCoreClips and then releaseEnded, in that order, before anything is counted again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/display/visualHelper/LifeBar.h"
#include "game/display/framer/FrameMaster.h"
#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/gameplay/enemies/real/BasicEnemy.h"
#include "game/gameplay/enemies/real/FlyingEnemy.h"
#include "game/gameplay/enemies/real/HadoukenEnemy.h"
#include "game/objects/GoldBag.h"
#include "game/objects/LifePack.h"
#include "game/objects/Powerup.h"

namespace varnholt::test {
namespace {

using Monster = vh::Ref<BasicNinjaEnemy>;

struct BasicNinjaEnemyTest : MonsterFixture {};

TEST_F(BasicNinjaEnemyTest, KindsSpawnWithTheirStatRecordAndKindsWithoutKeepTheDefaults) {
    auto basic = spawn<BasicEnemy>("enemy.basicLv3");
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->tag, "basicLv3");
    EXPECT_EQ(basic->defense, 3);
    EXPECT_EQ(basic->basicDefense, 3);
    EXPECT_EQ(basic->cashToGive, 1);
    EXPECT_EQ(basic->sustain, 15);
    EXPECT_DOUBLE_EQ(basic->barDiffY, -67.3);
    EXPECT_DOUBLE_EQ(basic->scaleY(), 0.7);

    auto flying = spawn<FlyingEnemy>("enemy.flyingLv2");
    ASSERT_TRUE(flying);
    EXPECT_DOUBLE_EQ(flying->floating, 0.9);

    // A plain monster has no stat record, so these values are the defaults of the class.
    Monster none = plain([](BasicNinjaEnemy&) {});
    EXPECT_EQ(none->health, 1);
    EXPECT_EQ(none->defense, 2);
    EXPECT_EQ(none->damage(), 1);
    EXPECT_EQ(none->cashToGive, 50);
}

TEST_F(BasicNinjaEnemyTest, EndlessModeRaisesDefenseByTheFloorsPassed) {
    Global::infiniteMode = true;
    LevelEventMonitor::numDoors = 3;
    auto basic = spawn("enemy.basicLv4");
    ASSERT_TRUE(basic);
    // 4 from the stat record plus 3 floors passed; basicDefense keeps the value without the
    // floors.
    EXPECT_EQ(basic->defense, 7);
    EXPECT_EQ(basic->basicDefense, 4);
}

// The hover table: reduced gravity for 1 to 89 frames, a full hover of 90 frames, a full
// hover for ever.
TEST_F(BasicNinjaEnemyTest, HoverRulesBySustain) {
    Monster reduced = plain([](BasicNinjaEnemy& m) { m.sustain = 15; });
    Monster full = plain([](BasicNinjaEnemy& m) { m.sustain = 90; });
    Monster forever = plain([](BasicNinjaEnemy& m) { m.sustain = -1; });
    tick(1);  // vY 0 + gravity passes -3: every hover starts in the first step
    // A hover shorter than 90 frames only divides the gravity by its length, 0.4 / 15, and does
    // not count as sustaining. From 90 on, or with -1, the gravity is zero.
    EXPECT_DOUBLE_EQ(reduced->myForce->y, 0.4 / 15);
    EXPECT_FALSE(reduced->sustaining);
    EXPECT_TRUE(full->sustaining);
    EXPECT_EQ(full->myForce->y, 0);
    EXPECT_TRUE(forever->sustaining);
    EXPECT_EQ(reduced->sustain2, 0);

    // Frame 15 in all, the last one with reduced gravity.
    tick(14);
    EXPECT_DOUBLE_EQ(reduced->myForce->y, 0.4 / 15);
    // 47 more make 62 frames: the 15 of the hover, 45 in which the gravity returns, and one on
    // either side.
    tick(1 + 45 + 1);
    EXPECT_DOUBLE_EQ(reduced->myForce->y, 0.4);

    // 75 more make 137 frames, which is 90 + 45 + 2, the same sum for the full hover. The endless
    // one must not have changed by then.
    tick(90 - 62 + 1 + 45 + 1);
    EXPECT_FALSE(full->sustaining);
    EXPECT_DOUBLE_EQ(full->myForce->y, 0.4);
    EXPECT_TRUE(forever->sustaining);
    EXPECT_EQ(forever->myForce->y, 0);
}

TEST_F(BasicNinjaEnemyTest, AFullHoverBobsThirtyFivePixelsBelowItsStart) {
    Monster m = plain([](BasicNinjaEnemy& e) {
        e.sustain = -1;
        // Starts the wave at its upper end. From another phase the monster would also rise above
        // its start, and the limits below would not hold.
        e.myWiggle = 0;
    });
    tick(1);
    // Read after the first step, because that is when the hover begins and fixes the height it
    // swings from.
    const double start = m->y();
    // y grows downwards, so the lowest point is the largest y and the highest point the smallest.
    double low = start, high = start;
    for (int i = 0; i < 180; ++i) {
        tick(1);
        low = std::max(low, m->y());
        high = std::min(high, m->y());
    }
    EXPECT_NEAR(low, start + 35, 0.5);
    EXPECT_NEAR(high, start, 0.5);
}

TEST_F(BasicNinjaEnemyTest, ALinearHoverDriftsAndTurnsBackAtTheSides) {
    Monster m = plain(
        [](BasicNinjaEnemy& e) {
            e.sustain = -1;
            e.sustainLateralMove = "linear";
            e.sustainLateralMoveSpeed = 10;
        },
        700, 300);
    // The sign of vX when the hover begins gives the direction of the drift: a small push to the
    // right makes polar 1.
    m->vX = 1;
    tick(1);
    ASSERT_TRUE(m->sustaining);
    EXPECT_EQ(m->polar, 1);
    int turnedAt = -1;
    // Stops in the first frame in which the direction is reversed; turnedAt stays -1 if that does
    // not happen within 400 frames.
    for (int f = 0; f < 400 && turnedAt < 0; ++f) {
        tick(1);
        if (m->polar == -1) turnedAt = f;
    }
    ASSERT_GE(turnedAt, 0);
    EXPECT_GT(m->x(), 740);
    // Crosses the whole screen to the left, so the turn at the other side is tested by the same
    // monster.
    for (int f = 0; f < 600 && m->polar == -1; ++f) tick(1);
    EXPECT_EQ(m->polar, 1);
    EXPECT_LT(m->x(), 60);
}

TEST_F(BasicNinjaEnemyTest, APotionTakenOrLostReEvaluatesTheLifeBar) {
    auto knight = makeKnight();
    knight->damage = 1;
    // The bar is decided at spawn, so the knight and his damage must be there first. Defence 2
    // against damage 1 takes two strikes, which calls for a bar.
    Monster m = plain([](BasicNinjaEnemy& e) { e.defense = 2; });
    ASSERT_TRUE(m->myLifeBar) << "one strike cannot kill: the bar shows from the start";
    EXPECT_TRUE(m->myLifeBar->visible());
    // Damage 2 against defence 2 kills in one strike, so the bar has nothing to show and is
    // hidden. The same event brings it back when the damage drops to 1 again.
    knight->damage = 2;
    send("potionTaken");
    EXPECT_FALSE(m->myLifeBar->visible());
    knight->damage = 1;
    send("potionTaken");
    EXPECT_TRUE(m->myLifeBar->visible());
    send("dieBegin");
    EXPECT_FALSE(m->myLifeBar->visible());
}

TEST_F(BasicNinjaEnemyTest, RetreatAtTheFloorCutsceneFallsAwayAndParksBelow660) {
    Monster live = plain([](BasicNinjaEnemy&) {}, 360, 400);
    Monster dead = plain([](BasicNinjaEnemy&) {}, 200, 300);
    // Marked dead before the cut-scene, so the retreat must pass it by and not park it.
    dead->isDead = true;
    // Adds the monster to the dangerous count, which the retreat has to take back.
    live->timelineSpawn();
    send("enterFloorCutscene");
    EXPECT_TRUE(live->isDead);
    const double x = live->x();
    tick(1);
    EXPECT_DOUBLE_EQ(live->y(), 405);
    tick(1);
    EXPECT_DOUBLE_EQ(live->y(), 412);
    // The steps are 5 and then 7 pixels and must go on growing: at a steady 7 the monster would be
    // at 552 after these frames, short of 660, and would not be parked.
    tick(20);
    EXPECT_TRUE(live->isInCache);
    EXPECT_EQ(live->x(), -200);  // parked off screen
    EXPECT_EQ(x, 360);
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
    EXPECT_FALSE(dead->isInCache);

    // A parked monster no longer listens: a second cut-scene does not wake its task.
    send("enterFloorCutscene");
    EXPECT_FALSE(live->ftUpdate && live->ftUpdate->enabled());
}

// The wave count drops once, whatever ends the monster and in whatever order.
TEST_F(BasicNinjaEnemyTest, WaveCountDropsOnceWhateverEndsTheMonster) {
    const std::vector<std::pair<const char*, std::function<void(BasicNinjaEnemy&)>>> endings = {
        {"death", [](BasicNinjaEnemy& m) { m.die(nullptr); }},
        {"out of screen", [this](BasicNinjaEnemy& m) { m.setX(900); tick(1); }},
        {"destroy on itself", [](BasicNinjaEnemy& m) { m.dispatchEvent(EventCache::event("destroy")); }},
        {"run cleared", [](BasicNinjaEnemy&) { send("destroyAllCoreClips"); }},
        {"death then parking then clearing",
         [](BasicNinjaEnemy& m) {
             // Four endings hit the same monster here. The first one lowers the count and the
             // other three must find nothing left to take off.
             m.die(nullptr);
             m.destroyAndPutIntoCache();
             send("destroyAllCoreClips");
             m.destroy();
         }},
    };
    for (const auto& [name, end] : endings) {
        // The count is static, so each row starts it from zero.
        BasicNinjaEnemy::numDangerous = 0;
        Monster counted = plain([](BasicNinjaEnemy&) {});
        Monster filler = plain([](BasicNinjaEnemy&) {});
        // Spawning twice still counts once.
        counted->timelineSpawn();
        counted->timelineSpawn();
        EXPECT_EQ(BasicNinjaEnemy::numDangerous, 1) << name;
        end(*counted);
        EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0) << name;
        // The filler was never counted, so its death must not take the count below zero.
        filler->die(nullptr);
        EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0) << name;
        // Removes what the row left behind, the filler included, so that the next ending works on
        // its own two monsters.
        send("destroyAllCoreClips");
        CoreClip::releaseEnded();
    }
}

// Strikes of the knight until death: d = max(1, defense - damage + 1), each strike 1 / d; the
// bar turns critical when the next strike kills.
TEST_F(BasicNinjaEnemyTest, StrikesToKillAndTheCriticalMark) {
    auto knight = makeKnight();
    struct Case {
        double defense;
        int damage;
        double health;
        int strikes;
    };
    // The third row has d = 8 - 2 + 1 = 7 and so needs seven strikes of 1/7. In the fourth, 1 - 3
    // + 1 = -1 is held to 1, so health 10 takes ten strikes however strong the knight is.
    const Case cases[] = {{2, 1, 1, 2}, {1, 1, 1, 1}, {8, 2, 1, 7}, {1, 3, 10, 10}, {3, 1, 1, 3}};
    for (const Case& c : cases) {
        knight->damage = c.damage;
        Monster m = plain([&](BasicNinjaEnemy& e) {
            e.defense = c.defense;
            e.health = c.health;
        });
        const double d = BasicNinjaEnemy::strikeDivisor(c.defense, c.damage);
        int strikes = 0;
        // The limit of 20 turns a monster that cannot be killed into a failed check instead of an
        // endless loop.
        while (!m->isDead && strikes < 20) {
            m->strikeHurt(1 / d, *knight);
            ++strikes;
            // One strike before the last, the bar must be on frame 2. Rows with a single strike
            // are left out, as there is no moment before it.
            if (!m->isDead && strikes == c.strikes - 1 && c.strikes > 1) {
                ASSERT_TRUE(m->myLifeBar) << c.defense << "/" << c.damage;
                EXPECT_EQ(m->myLifeBar->bar->currentFrame(), 2) << c.defense << "/" << c.damage;
            }
            // The step after an accepted hit still blocks, so with only one tick here every other
            // strike would be refused and the count would be wrong.
            tick(2);
        }
        EXPECT_EQ(strikes, c.strikes) << c.defense << "/" << c.damage;
        // Health 10 is excluded because that monster survives its first strike even with d = 1.
        if (c.strikes == 1 && c.health == 1) {
            EXPECT_FALSE(m->myLifeBar) << "one strike kills: no bar";
        }
    }
}

TEST_F(BasicNinjaEnemyTest, OneHitPerFrameStepAndTheGate) {
    Monster m = plain([](BasicNinjaEnemy& e) { e.health = 5; });
    m->hurt(1, nullptr);
    // The second hit of the same frame is refused: health goes from 5 to 4 and not to 3.
    m->hurt(1, nullptr);
    EXPECT_DOUBLE_EQ(m->health, 4);
    tick(1);
    m->hurt(1, nullptr);  // the step after an accepted hit still blocks
    EXPECT_DOUBLE_EQ(m->health, 4);
    tick(1);
    tick(1);
    m->hurt(1, nullptr);
    EXPECT_DOUBLE_EQ(m->health, 3);

    // Not vulnerable: a plain strike is refused, a forced hit passes.
    tick(3);
    // From here health can only fall through the forced hit, whose third argument is true; that
    // takes it from 3 to 2.
    m->setVulnerable(false);
    m->hurt(1, nullptr);
    EXPECT_DOUBLE_EQ(m->health, 3);
    tick(3);
    m->hurt(1, nullptr, true);
    EXPECT_DOUBLE_EQ(m->health, 2);

    // The upgrade tip once per player, at the first hit that does not kill.
    EXPECT_EQ(count(std::string("prompt:") + BasicNinjaEnemy::UPGRADE_TIP), 1);
    EXPECT_TRUE(Global::gameStats->firstShowUpgradeWeapon);
}

TEST_F(BasicNinjaEnemyTest, AKillPaysTheSpeedPushesTheLavaAndCountsTheMissions) {
    auto knight = makeKnight();
    knight->luck = 2;
    lavaSpeed = 1.2;
    GameplayMain::globalSpeed = 10;
    Monster m = plain([](BasicNinjaEnemy& e) { e.cashToGive = 3; });
    // Drops what was recorded during setup, so that the counts below belong to this kill alone.
    calls.clear();
    m->strikeHurt(1, *knight);
    EXPECT_TRUE(m->isDead);
    EXPECT_TRUE(m->isInCache);
    // The kill adds 5 to the speed and a tenth of that, 0.5, to the lava.
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 15);
    EXPECT_DOUBLE_EQ(lavaSpeed, 1.7);
    for (const char* key : {"monsters_q1_g1", "monsters_q1_g2", "monsters_q2_4", "monsters_q2_5", "survival_q1_2",
                            "survival_q2_4"})
        EXPECT_EQ(count(std::string("increment:") + key), 1) << key;
    EXPECT_EQ(count("increment:bombs_q1"), 0);

    Monster second = plain([](BasicNinjaEnemy& e) { e.cashToGive = 0; });
    // Set to a new value so that a push by the second kill would show. With cashToGive 0 both
    // speed and lava must stay as they are, even with luck 2.
    lavaSpeed = 1.5;
    second->strikeHurt(1, *knight);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 15);  // cashToGive 0: nothing
    EXPECT_DOUBLE_EQ(lavaSpeed, 1.5);

    // A bomb kill counts the bomb missions and the chain instead of the survival ones.
    int chain = 0;
    // The hook refers to a local counter, so it may be called only while this test runs.
    MonsterLinks::addBombKill = [&] { ++chain; };
    knight->stomping = true;
    calls.clear();
    Monster third = plain([](BasicNinjaEnemy&) {});
    // The third argument forces the hit and the fourth marks it as a bomb, which decides the
    // missions that are counted.
    third->hurt(1, knight.get(), true, true);
    EXPECT_EQ(chain, 1);
    EXPECT_EQ(count("increment:bombs_q1"), 1);
    EXPECT_EQ(count("increment:survival_q1_2"), 0);
}

// Drops: the three chance rolls in order (a later success replaces an earlier one), the
// floor gates, the pending list released by the next death outside a boss wave.
TEST_F(BasicNinjaEnemyTest, DropRollsInOrderWithTheirFloorGates) {
    auto knight = makeKnight();
    // With heart level 0 no life pack can drop, so the scripted draws go to the three rolls alone.
    Global::gameStats->heartLevel = 0;
    struct Case {
        int floor;
        std::vector<double> draws;
        const char* dropped;  // asset class of the one pickup dropped, or none
        int level;
    };
    // In the second row 0.995 wins the potion, 0.999 wins the gold that replaces it, 0.5 picks bag
    // level 2, and 0.1 loses the bomb. In the third the last draw is 0.995, so the bomb replaces
    // the gold. A won gold roll takes one draw more for its level. Floor 1 has only the gold roll,
    // and floor 0 has none.
    const Case cases[] = {
        {10, {0.995, 0.1, 0.1}, "objects.potionClip", 1},
        {10, {0.995, 0.999, 0.5, 0.1}, "objects.goldBagClip", 2},
        {10, {0.995, 0.999, 0.5, 0.995}, "objects.bomb", 3},
        {5, {0.1, 0.5, 0.995}, "objects.bomb", 1},
        {1, {0.999, 0.9}, "objects.goldBagClip", 3},
        {0, {}, nullptr, 0},
        {2, {0.5, 0.5}, nullptr, 0},
    };
    for (const Case& c : cases) {
        Global::gameStats->lastFloor = c.floor;
        Monster m = plain([](BasicNinjaEnemy&) {});
        vh::Rng::script(c.draws);
        const int before = static_cast<int>(inGameLayer<Powerup>().size());
        m->die(knight.get());
        auto pickups = inGameLayer<Powerup>();
        if (!c.dropped) {
            EXPECT_EQ(pickups.size(), static_cast<std::size_t>(before)) << c.floor;
        } else {
            ASSERT_EQ(pickups.size(), static_cast<std::size_t>(before + 1)) << c.dropped;
            EXPECT_EQ(pickups.front()->assetClassName, c.dropped);
            EXPECT_EQ(pickups.front()->lvl, c.level) << c.dropped;
        }
        // Clears the pickups and the leftover draws of the row, so that the next one starts from
        // an empty layer and its own script.
        send("destroyAllCoreClips");
        CoreClip::releaseEnded();
        vh::Rng::script(std::vector<double>{});
    }
}

TEST_F(BasicNinjaEnemyTest, ARollDuringABossWaveReplacesThePendingDropsUntilTheBossDies) {
    auto knight = makeKnight();
    Global::gameStats->heartLevel = 0;
    Global::gameStats->lastFloor = 10;
    MonsterLinks::pendingDrops() = {{"objects.goldBagClip", 1}, {"objects.LifeUp", 1}};
    GameplayMain::inBoss = true;
    // Only the third roll wins, so its bomb takes the place of both entries in the list. Nothing
    // falls while the boss wave lasts.
    vh::Rng::script({0.1, 0.1, 0.995});
    plain([](BasicNinjaEnemy&) {})->die(knight.get());
    EXPECT_TRUE(inGameLayer<Powerup>().empty());
    ASSERT_EQ(MonsterLinks::pendingDrops().size(), 1u);
    EXPECT_EQ(MonsterLinks::pendingDrops()[0].spawnClassName, "objects.bomb");

    GameplayMain::inBoss = false;
    // All three rolls lose, so the bomb that drops here can only be the one that was pending.
    vh::Rng::script({0.1, 0.1, 0.1});
    plain([](BasicNinjaEnemy&) {})->die(knight.get());
    auto pickups = inGameLayer<Powerup>();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]->assetClassName, "objects.bomb");
    EXPECT_TRUE(MonsterLinks::pendingDrops().empty());

    // Pending entries drop from the last to the first, each just below the monster: the
    // first entry ends up nearest to it.
    send("destroyAllCoreClips");
    CoreClip::releaseEnded();
    MonsterLinks::pendingDrops() = {{"objects.goldBagClip", 2}, {"objects.LifeUp", 1}};
    // No rolls are made at floor 0, so both pickups come from the list.
    Global::gameStats->lastFloor = 0;
    plain([](BasicNinjaEnemy&) {})->die(knight.get());
    pickups = inGameLayer<Powerup>();
    ASSERT_EQ(pickups.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<LifePack>(pickups[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<GoldBag>(pickups[1]));
}

TEST_F(BasicNinjaEnemyTest, DueFlagsDropOnePickupPerDeathInTheirOrderWithoutAHeartRoll) {
    auto knight = makeKnight();
    Global::gameStats->potion = 4;
    Global::gameStats->heartLevel = 2;
    // Both flags are set, but a death serves only one, and potion goes before gold whichever was
    // set first. The gold flag stays up for the next death.
    MonsterLinks::due(MonsterLinks::Due::gold) = true;
    MonsterLinks::due(MonsterLinks::Due::potion) = true;
    plain([](BasicNinjaEnemy&) {})->die(knight.get());
    auto pickups = inGameLayer<Powerup>();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]->assetClassName, "objects.potionClip");
    EXPECT_EQ(pickups[0]->lvl, 4);
    EXPECT_TRUE(MonsterLinks::due(MonsterLinks::Due::gold));
    // Luck level 0 (shield value 1, k = 0): the bag is of level 1 or 2.
    Global::gameStats->lastFloor = 0;
    // One draw is enough, for the level of the bag: 0.9 falls in the upper half and gives level 2.
    vh::Rng::script({0.9});
    plain([](BasicNinjaEnemy&) {})->die(knight.get());
    auto bags = inGameLayer<GoldBag>();
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_EQ(bags[0]->lvl, 2);
    EXPECT_FALSE(MonsterLinks::due(MonsterLinks::Due::gold));
}

TEST_F(BasicNinjaEnemyTest, HeartChanceByTheKnightsLives) {
    auto knight = makeKnight();
    Global::gameStats->lastFloor = 0;
    Global::gameStats->heartLevel = 1;
    ASSERT_EQ(knight->curLife(), knight->maxLife);
    // The draw a heart has to beat. With 3 of 3 lives it is 1 - (1 - 2/3) * 0.1, about 0.967; with
    // one life left it would be 0.9, so hearts come more often to a knight in need. The two cases
    // lie just above and just below it.
    const double full = 1 - (1 - (knight->curLife() - 1) / static_cast<double>(knight->maxLife)) * 0.1;
    struct Case {
        double r;
        bool heart;
    };
    for (const Case& c : {Case{full + 0.001, true}, Case{full - 0.001, false}}) {
        vh::Rng::script({c.r});
        plain([](BasicNinjaEnemy&) {})->die(knight.get());
        EXPECT_EQ(inGameLayer<LifePack>().size(), c.heart ? 1u : 0u) << c.r;
        send("destroyAllCoreClips");
        CoreClip::releaseEnded();
    }
    Global::gameStats->heartLevel = 0;
    // A draw that would win at any number of lives, yet heart level 0 gives nothing.
    vh::Rng::script({0.9999});
    plain([](BasicNinjaEnemy&) {})->die(knight.get());
    EXPECT_TRUE(inGameLayer<LifePack>().empty());
}

TEST_F(BasicNinjaEnemyTest, DeathBreaksTheBodyIntoParticlesOrABlastLook) {
    auto m = spawn("enemy.basicLv1");
    ASSERT_TRUE(m);
    m->die(nullptr);
    EXPECT_TRUE(m->isInCache);
    EXPECT_FALSE(m->visible());
    // Parking takes the monster out of the display tree, while the reference held here keeps the
    // object alive.
    EXPECT_EQ(m->parent(), nullptr);

    auto blasted = spawn("enemy.flyingLv1");
    ASSERT_TRUE(blasted);
    // The last argument marks a bomb hit, which leads to the blast look; the monster is parked all
    // the same.
    blasted->hurt(5, nullptr, true, true);
    EXPECT_TRUE(blasted->isInCache);
}

TEST_F(BasicNinjaEnemyTest, JumpersFaceTheirLaunchAndFlyersAwayFromTheirWall) {
    struct Case {
        const char* kind;
        double x, vX, scaleX;
    };
    // The size is 0.7 throughout and the sign gives the direction: a monster moving right is
    // mirrored to -0.7, one moving left or standing still keeps 0.7.
    const Case cases[] = {{"enemy.basicLv1", 360, 0, 0.7},   {"enemy.basicLv1", 360, 3, -0.7},
                          {"enemy.flyingLv1", 0, 0, 0.7},    {"enemy.flyingLv3", -22, 4, -0.7},
                          {"enemy.flyingLvX", 742, -4, 0.7}};
    for (const Case& c : cases) {
        auto m = spawn(c.kind, c.x, 300, c.vX, -8);
        ASSERT_TRUE(m) << c.kind;
        EXPECT_DOUBLE_EQ(m->scaleX(), c.scaleX) << c.kind << " at " << c.x;
    }
}

TEST_F(BasicNinjaEnemyTest, AFallingJumperHoldsItsGoingDownPose) {
    auto m = spawn("enemy.basicLv2", 360, 300, 0, -10);
    ASSERT_TRUE(m);
    const int down = m->frameOfLabel("goingDown");
    // The pose must lie beyond the first frame, or the comparisons below would prove nothing about
    // a change of pose.
    ASSERT_GT(down, 1);
    tick(2);
    EXPECT_NE(m->currentFrame(), down);
    // Waits until gravity has turned the jump into a fall; the limit of 60 ends the loop if that
    // never happens.
    for (int i = 0; i < 60 && m->vY <= 0; ++i) tick(1);
    tick(1);
    EXPECT_EQ(m->currentFrame(), down);
    // Moving up again must not bring the jumping pose back: once taken, the falling pose is held.
    m->vY = -20;
    tick(1);
    EXPECT_EQ(m->currentFrame(), down);
}

TEST_F(BasicNinjaEnemyTest, AFlyerLoopsItsFlightFromInit) {
    auto m = spawn("enemy.flyingLv1", 360, 300, 0, -1);
    ASSERT_TRUE(m);
    // Frame 10's script sends it back to "init" as it enters, so frame 9 is the last shown.
    int highest = 0, restarts = 0;
    for (int i = 0; i < 40; ++i) {
        tick(1);
        highest = std::max(highest, m->currentFrame());
        // Counts the frames spent on frame 1. Loops of 9 frames fit four times into 40 ticks, so
        // at least 3 restarts are certain to be seen.
        restarts += m->currentFrame() == 1;
    }
    EXPECT_EQ(highest, 9);
    EXPECT_GE(restarts, 3);
    EXPECT_LT(highest, m->frameOfLabel("killed"));
}

TEST_F(BasicNinjaEnemyTest, HadoukenJumpsHarderAndItsVulnerableIsACommand) {
    // Made by hand because vY has to be set before init(), which scales it: -10 * 0.85 * 1.6 =
    // -13.6.
    auto h = vh::make<HadoukenEnemy>();
    h->tag = "plainTestKind";
    h->vY = -10;
    level->gameLayer->addChild(h);
    h->init();
    EXPECT_DOUBLE_EQ(h->vY, -10 * 0.85 * 1.6);
    EXPECT_DOUBLE_EQ(h->myAirFrictionY, 0.975 * 0.988);
    EXPECT_DOUBLE_EQ(h->myForce->y, 0.4 * 1.1);
    // The stronger pull goes into the force only; basicGravity keeps its 0.4.
    EXPECT_DOUBLE_EQ(h->basicGravity, 0.4);
    h->setVulnerable(false);
    // The call makes the monster leap instead of changing its state: -13.6 becomes -15, and it
    // stays vulnerable. A monster already rising faster, at -20, is not slowed down.
    EXPECT_DOUBLE_EQ(h->vY, -15);
    EXPECT_TRUE(h->vulnerable());
    h->vY = -20;
    h->setVulnerable(false);
    EXPECT_DOUBLE_EQ(h->vY, -20);
}

TEST_F(BasicNinjaEnemyTest, APickupThatCannotBeMadeIsSkipped) {
    // The list is worked from the last entry to the first, so the life pack drops and then the
    // unknown class is skipped. The list must still end up empty.
    MonsterLinks::pendingDrops() = {{"objects.noSuchPickup", 1}, {"objects.LifeUp", 1}};
    // Rules out a rolled heart, so the one life pack found must come from the list.
    Global::gameStats->heartLevel = 0;
    auto knight = makeKnight();
    plain([](BasicNinjaEnemy&) {})->die(knight.get());
    EXPECT_EQ(inGameLayer<LifePack>().size(), 1u);
    EXPECT_TRUE(MonsterLinks::pendingDrops().empty());
}

TEST_F(BasicNinjaEnemyTest, NothingIsLeftAfterTheRunIsCleared) {
    // Clips ended by earlier tests are let go first; otherwise the count at the end could come out
    // lower than this one.
    CoreClip::releaseEnded();
    const int before = CoreClip::clipCount();
    auto knight = makeKnight();
    for (int i = 0; i < 20; ++i) {
        auto m = spawn(i % 2 ? "enemy.basicLv1" : "enemy.flyingLv2", 100 + i * 20, 300, 0, -6);
        // Puts each monster into the dangerous count, which has to be back at zero at the end.
        m->timelineSpawn();
    }
    tick(30);
    for (auto& m : inGameLayer<BasicNinjaEnemy>()) m->strikeHurt(1, *knight);
    tick(5);
    // Ends the knight, the pickups and whatever monsters are left. The clips are let go only by
    // releaseEnded below, so the count is compared after that.
    send("destroyAllCoreClips");
    tick(1);
    CoreClip::releaseEnded();
    EXPECT_EQ(CoreClip::clipCount(), before);
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
    EXPECT_TRUE(BasicNinjaEnemy::cache.empty());
}

}  // namespace
}  // namespace varnholt::test
