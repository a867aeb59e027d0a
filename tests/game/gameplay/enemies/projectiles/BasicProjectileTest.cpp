/*
 * Checks the life of a projectile from its start to its end: how each kind moves, when it leaves
 * the screen, and what reflection, a bomb, the floor cutscene or a touch does to it. `shot` starts
 * one as a shooter would, and the tests then tick frames or call its methods. A projectile that is
 * done is normally parked in a static cache for reuse, so many checks read `isInCache` or ask
 * `take` for it back. The alpha of its two hit zones shows which one is active: 1 is on, 0.2 is
 * off.
 */
#include <gtest/gtest.h>

#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/gameplay/enemies/projectiles/StraightProjectile.h"
#include "game/gameplay/enemies/projectiles/WizardProjectile.h"

namespace varnholt::test {
namespace {

struct BasicProjectileTest : MonsterFixture {
    void TearDown() override {
        // Parked projectiles would survive in the static cache and be found by a later test that
        // calls `take`.
        BasicProjectile::emptyCache();
        MonsterFixture::TearDown();
    }

    // A shot made from its symbol as a shooter makes it: placed, on the game layer, started.
    vh::Ref<BasicProjectile> shot(const std::string& kind, double x, double y, double vX, double vY, int rotat = 0) {
        auto p = std::dynamic_pointer_cast<BasicProjectile>(library.create("enemy." + kind));
        EXPECT_TRUE(p) << kind;
        if (!p) return nullptr;
        // The tag is the same full symbol that `take` is later asked for when a parked projectile
        // is looked up.
        p->tag = "enemy." + kind;
        p->setX(x);
        p->setY(y);
        p->vX = vX;
        p->vY = vY;
        p->rotat = rotat;
        level->gameLayer->addChild(p);
        p->init();
        return p;
    }

    // The zone must exist, as the child is used without a check.
    static double alphaOf(BasicProjectile& p, const char* zone) { return p.getChildByName(zone)->alpha(); }
};

TEST_F(BasicProjectileTest, KindsUseTheirMotion) {
    for (const char* kind : {"Shuriken", "Shuriken2", "Shuriken3", "ShurikenBig", "ShurikenBoss", "FollowShotProj",
                             "FollowShotBossProj"}) {
        auto p = std::dynamic_pointer_cast<BasicProjectile>(library.create(std::string("enemy.") + kind));
        EXPECT_TRUE(std::dynamic_pointer_cast<StraightProjectile>(p)) << kind;
        EXPECT_FALSE(std::dynamic_pointer_cast<WizardProjectile>(p)) << kind;
        ASSERT_TRUE(p && p->getChildByName("damageCol") && p->getChildByName("enemCol")) << kind;
        EXPECT_DOUBLE_EQ(p->getChildByName("damageCol")->alpha(), 0.2) << kind;  // off until the start
    }
    for (const char* kind : {"SkullBalls", "SkullBalls2"})
        EXPECT_TRUE(std::dynamic_pointer_cast<WizardProjectile>(library.create(std::string("enemy.") + kind))) << kind;
}

TEST_F(BasicProjectileTest, TwoMovesAFrameWithTheScreenTestsBetween) {
    auto p = shot("Shuriken", 360, 300, 0, 3, 180);
    EXPECT_DOUBLE_EQ(alphaOf(*p, "damageCol"), 1);
    EXPECT_DOUBLE_EQ(alphaOf(*p, "enemCol"), 0.2);
    EXPECT_DOUBLE_EQ(p->getChildByName("rotate")->rotation(), 180);
    tick();
    // Two moves of 3 in one frame: 300 + 3 + 3 = 306.
    EXPECT_DOUBLE_EQ(p->y(), 306);

    struct Case {
        double x, y, vX, vY;
        bool parked;
    };
    for (Case c : {Case{770, 300, -3, 0, true},    // the x limit does not look at the direction
                   Case{370, 607, 0, -3, true},    // base test: past y 600 after the first move
                   Case{370, 598, 0, 3, true},     // over 600 going down after the first move
                   Case{370, 596, 0, -3, false},   // going up below 600 flies on
                   Case{757, 300, 3, 0, false},    // 760 itself is still inside
                   Case{-38, 300, -3, 0, true}}) {
        // One frame is enough, since the test sits after the first move: 598 + 3 = 601 is out,
        // while 757 + 3 = 760 is still in. The second move takes that last one to 763, which is
        // not tested until the next frame.
        auto q = shot("Shuriken", c.x, c.y, c.vX, c.vY);
        tick();
        EXPECT_EQ(q->isInCache, c.parked) << c.x << "," << c.y;
    }
}

TEST_F(BasicProjectileTest, ASkullBallShotLevelClimbs) {
    auto p = shot("SkullBalls", 360, 300, 0, 0);
    tick();
    EXPECT_DOUBLE_EQ(p->vY, -0.15);
    EXPECT_DOUBLE_EQ(p->y(), 300);
    tick();
    EXPECT_DOUBLE_EQ(p->vY, -0.30);
    // The climb is added after the moves, so the first frame changes just the speed. The second
    // frame then moves twice at the earlier -0.15, giving 300 - 0.30 = 299.7.
    EXPECT_DOUBLE_EQ(p->y(), 299.7);
}

TEST_F(BasicProjectileTest, ReflectionSendsItBackAtTheMonsters) {
    auto knight = makeKnight();
    auto p = shot("Shuriken", 360, 300, 0, 3, 180);
    p->getReturned(*knight);
    EXPECT_TRUE(p->returned);
    // The speed is turned round and multiplied by 2.5, so 3 becomes -7.5. The next frame's two
    // moves then take it from 300 to 285.
    EXPECT_DOUBLE_EQ(p->vY, -7.5);
    EXPECT_DOUBLE_EQ(p->vX, -0.0);
    EXPECT_DOUBLE_EQ(p->scaleX(), -1);
    EXPECT_DOUBLE_EQ(alphaOf(*p, "damageCol"), 0.2);
    EXPECT_DOUBLE_EQ(alphaOf(*p, "enemCol"), 1);
    // A second reflection would turn it back towards the knight and speed it up again, so a
    // returned shot ignores it.
    p->getReturned(*knight);  // once only
    EXPECT_DOUBLE_EQ(p->vY, -7.5);
    tick();
    EXPECT_DOUBLE_EQ(p->y(), 285);

    // Two monsters in one pass: the first is hurt, the spent shot hurts nothing more.
    auto first = plain([](BasicNinjaEnemy& m) { m.defense = 1; });
    auto second = plain([](BasicNinjaEnemy& m) { m.defense = 1; });
    // Both hits are called directly on one shot, as when two monsters overlap it. The first hit
    // parks it and clears `returned`, which is why the second monster lives.
    p->hurtThis(*first);
    p->hurtThis(*second);
    EXPECT_TRUE(first->isDead);
    EXPECT_FALSE(second->isDead);
    EXPECT_TRUE(p->isInCache);
    EXPECT_FALSE(p->returned);
    EXPECT_DOUBLE_EQ(p->scaleX(), 1);  // the turn is undone when parked
}

TEST_F(BasicProjectileTest, ABombClearsEveryProjectile) {
    auto knight = makeKnight();
    auto a = shot("Shuriken", 300, 300, 0, 3);
    auto b = shot("SkullBalls", 400, 300, 1, 0);
    auto c = shot("ShurikenBig", 500, 300, -2, 0);
    // One of the three has been reflected, to show that the bomb takes returned shots as well as
    // hostile ones.
    c->getReturned(*knight);
    send("bomb");
    for (auto& p : {a, b, c}) EXPECT_TRUE(p->isInCache);
    EXPECT_TRUE(inGameLayer<BasicProjectile>().empty());
}

TEST_F(BasicProjectileTest, AtTheFloorCutsceneAShotRisesThenFallsAway) {
    auto p = shot("Shuriken", 300, 300, 0, -3);
    send("enterFloorCutscene");
    tick();
    // During the cutscene the shot makes one move a frame instead of two: 300 - 3 = 297.
    EXPECT_DOUBLE_EQ(p->y(), 297);
    EXPECT_DOUBLE_EQ(p->x(), 300);
    int frames = 1;
    // The limit of 100 frames keeps a shot that never falls away from hanging the run.
    while (!p->isInCache && frames < 100) {
        tick();
        ++frames;
    }
    EXPECT_TRUE(p->isInCache);
    EXPECT_GT(frames, 25);
    // Fallen away, it is not filed for reuse.
    EXPECT_FALSE(BasicProjectile::take("enemy.Shuriken", 0));
}

TEST_F(BasicProjectileTest, TouchingTheKnightParksIt) {
    auto p = shot("Shuriken", 300, 300, 0, 3);
    // The event is sent by hand, so no knight or collision is needed. Unlike the fall above, this
    // ending files the shot, and `take` returns the same object.
    p->dispatchEvent(EventCache::event("touched"));
    EXPECT_TRUE(p->isInCache);
    EXPECT_EQ(BasicProjectile::take("enemy.Shuriken", 0), p);
}

}  // namespace
}  // namespace varnholt::test
