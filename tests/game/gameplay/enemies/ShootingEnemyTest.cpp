/*
 * Times the shooting cycle of `ShootingEnemy` and checks the projectiles it makes. The cycle is a
 * countdown, a warning, then a burst that may repeat, and the helpers measure it by stepping
 * frames until the countdown reads 0 or the number of projectiles in play rises. For that to work,
 * `shooter` builds an enemy held in place whose shots do not move unless a test gives them speed.
 * Other tests call `shootProjectile`, `aimTarget` or `getSectorArr` directly, without waiting for
 * the cycle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/gameplay/enemies/ShootingEnemy.h"
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"
#include "platform/core/Rng.h"

namespace varnholt::test {
namespace {

struct ShootingEnemyTest : MonsterFixture {
    void TearDown() override {
        // The cache is static and would otherwise carry parked projectiles from one test into the
        // next, where `shootProjectile` could hand them out.
        BasicProjectile::emptyCache();
        MonsterFixture::TearDown();
    }

    // A shooter of "Shuriken" without a stat record: the class defaults, then `setUp`.
    template <class Fn>
    vh::Ref<ShootingEnemy> shooter(Fn setUp, double x = 360, double y = 300) {
        auto made = vh::make<ShootingEnemy>();
        made->tag = "plainTestShooter";
        made->assetToShootString = "Shuriken";
        // Shots that stay where they are fired, so each one is counted.
        made->projectileSpeed = 0;
        // The caller's changes come after the defaults above, so a test can replace them, as the
        // aiming test does with a speed of 3. They come before `init`, so the enemy starts with
        // them.
        setUp(*made);
        made->setX(x);
        made->setY(y);
        level->gameLayer->addChildAt(made, 0);
        made->init();
        // Held in place: the tests time the cycle, not the fall.
        made->myForce->y = 0;
        return made;
    }

    // Projectiles flying in the game layer (parked ones have left it).
    int shotsInPlay() { return static_cast<int>(inGameLayer<BasicProjectile>().size()); }

    // Frame steps until the next shot appears (at most `limit`); -1 when none came.
    int framesUntilShot(int limit = 400) {
        // A shot is noticed as a rise over the count at the start. If an old shot left in the same
        // frame as a new one came, the rise would be hidden, which is why the shots are made to
        // stand still.
        const int before = shotsInPlay();
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (shotsInPlay() > before) return i;
        }
        return -1;
    }

    // Frame steps until the countdown reaches 0 (the warning).
    int framesUntilWarning(ShootingEnemy& s, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (s.curTimeBeforeShooting == 0) return i;
        }
        return -1;
    }
};

TEST_F(ShootingEnemyTest, WarningAndFirstShotFollowTheCountdown) {
    struct Case {
        int maxTime, advance, warning;
        int warningFrame;
    };
    // The class defaults and the side shooters' record.
    for (Case c : {Case{45, 30, 30, 1}, Case{75, 30, 35, 10}}) {
        // The first countdown is shortened by the advance and by the warning: 75 - 30 - 35 = 10.
        // With the defaults 45 - 30 - 30 is already below zero, so the warning comes on the first
        // tick. The shot follows a full warning later, on frame 31 by default and on frame 45 for
        // the other record.
        auto s = shooter([&](ShootingEnemy& e) {
            e.maxTimeBeforeShooting = c.maxTime;
            e.firstAdvance = c.advance;
            e.warningTime = c.warning;
        });
        EXPECT_EQ(framesUntilWarning(*s), c.warningFrame) << c.maxTime;
        EXPECT_EQ(framesUntilShot(), c.warning) << c.maxTime;
        s->destroy();
    }
}

TEST_F(ShootingEnemyTest, DefaultsOfAShooter) {
    // Made by hand because `shooter` sets the projectile speed to 0, which would hide the default
    // of 3.
    auto s = vh::make<ShootingEnemy>();
    s->tag = "plainTestShooter";
    s->assetToShootString = "Shuriken";
    level->gameLayer->addChild(s);
    s->init();
    EXPECT_EQ(s->defense, 1);
    EXPECT_DOUBLE_EQ(s->projectileSpeed, 3);
    EXPECT_EQ(s->burstNumber, 1);
    EXPECT_EQ(s->burstTime, 10);
    EXPECT_EQ(s->repeat, 1);
    // The short name in the field is turned into a library symbol by putting "enemy." in front.
    EXPECT_EQ(s->assetToShoot(), "enemy.Shuriken");
    // Never in the wave count.
    s->timelineSpawn();
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
}

TEST_F(ShootingEnemyTest, ShotsOfABurstComeAFewFramesApart) {
    // The gap between the shots of a burst is random, so several seeds are tried. The longest gap
    // allowed is the burst time itself, 22, and the shortest is 14.
    for (std::uint32_t seed : {1u, 7u, 99u}) {
        vh::Rng::seed(seed);
        auto s = shooter([](ShootingEnemy& e) {
            e.burstNumber = 3;
            e.burstTime = 22;
        });
        ASSERT_EQ(framesUntilShot(), 31);
        for (int shot = 2; shot <= 3; ++shot) {
            const int gap = framesUntilShot();
            EXPECT_GE(gap, 14) << seed;
            EXPECT_LE(gap, 22) << seed;
        }
        // A further cycle would take 45 + 30 = 75 frames, so 200 quiet frames rule out a second
        // burst.
        EXPECT_EQ(framesUntilShot(200), -1);  // repeat 1: one burst
        s->destroy();
    }
}

TEST_F(ShootingEnemyTest, RepeatMinusOneShootsUntilTheMonsterGoes) {
    auto s = shooter([](ShootingEnemy& e) { e.repeat = -1; });
    EXPECT_EQ(framesUntilShot(), 31);
    // After each burst: the countdown of maxTimeBeforeShooting, then the warning.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(framesUntilShot(), 45 + 30);
    s->die(nullptr);
    // The wait is longer than two full cycles, so a shooter that kept going after its death would
    // be caught.
    EXPECT_EQ(framesUntilShot(200), -1);
}

TEST_F(ShootingEnemyTest, APendingShotIsCancelledByDeath) {
    auto s = shooter([](ShootingEnemy&) {});
    // The warning came on frame 1 and the shot is due on frame 31, so death at frame 5 falls
    // between them. The 100 frames below run well past the moment it was due.
    tick(5);  // warned, the shot pending
    s->die(nullptr);
    EXPECT_EQ(framesUntilShot(100), -1);
}

TEST_F(ShootingEnemyTest, RotationAndMirrorByKind) {
    auto s = shooter([](ShootingEnemy&) {});
    struct Case {
        double vx, vy;
        int rotation;
    };
    // The rotation is clockwise from straight up, with y growing downwards: up is 0, right 90,
    // down 180, left 270.
    for (Case c : {Case{0, 3, 180}, Case{3, 0, 90}, Case{0, -3, 0}, Case{-3, 0, 270}}) {
        auto shot = s->shootProjectile(c.vx, c.vy);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->rotat, c.rotation) << c.vx << "," << c.vy;
    }
    // The big shuriken is mirrored instead of turned: flying left it keeps rotation 0 and gets a
    // horizontal scale of -1. The stats are read again because the kind was changed after `init`.
    s->assetToShootString = "ShurikenBig";
    s->getStats();
    auto left = s->shootProjectile(-3, 0);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->rotat, 0);
    EXPECT_EQ(left->scaleX(), -1);
    EXPECT_EQ(s->shootProjectile(3, 0)->scaleX(), 1);
}

TEST_F(ShootingEnemyTest, AimAtTheKnightTakesTheShootersSpeed) {
    auto knight = makeKnight();
    // The knight stands straight above the shooter, 200 higher at the same x, so the whole speed
    // of 3 goes into y and is negative.
    knight->setX(360);
    knight->setY(100);
    auto s = shooter([](ShootingEnemy& e) { e.projectileSpeed = 3; }, 360, 300);
    const vh::Point up = s->aimTarget();
    EXPECT_NEAR(up.x, 0, 1e-4);
    EXPECT_NEAR(up.y, -3, 1e-9);
    s->aimForOpponent = false;
    const vh::Point fixed = s->aimTarget(90);
    // The expected value uses the same short form of pi as the aiming. With it the cosine of 90
    // degrees is about 0.0000013 and not 0, and the tight tolerance would reject a more exact pi.
    EXPECT_NEAR(fixed.x, 3 * std::cos(90 * 3.14159 / 180), 1e-12);
    EXPECT_NEAR(fixed.y, 3, 1e-9);
}

TEST_F(ShootingEnemyTest, ProjectileTakesTheShootersDamageAndAParkedOneIsReused) {
    auto s = shooter([](ShootingEnemy& e) { e.setDamage(3); });
    auto shot = s->shootProjectile(0, 3);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->damage(), 3);
    shot->destroyAndPutIntoCache();
    EXPECT_TRUE(shot->isInCache);
    // The same direction gives the same rotation, 180, so the parked projectile fits and comes
    // back as the very same object, on the game layer again.
    auto again = s->shootProjectile(0, 3);
    EXPECT_EQ(again, shot);
    EXPECT_FALSE(again->isInCache);
    EXPECT_EQ(again->parent(), level->gameLayer.get());
    auto turned = s->shootProjectile(3, 0);
    EXPECT_NE(turned, shot);  // another rotation is another bitmap
}

TEST_F(ShootingEnemyTest, AnUnknownProjectileKindIsSkipped) {
    auto s = shooter([](ShootingEnemy& e) { e.assetToShootString = "NoSuchShot"; });
    // The complaint about the unknown kind goes to the error stream, so it is captured around both
    // calls and then searched for the name.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s->shootProjectile(0, 3));
    EXPECT_FALSE(s->shootProjectile(0, 3));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("NoSuchShot"), std::string::npos);
    EXPECT_EQ(shotsInPlay(), 0);
}

TEST_F(ShootingEnemyTest, FanOfFiveOverOneHundredSixtyDegrees) {
    const auto fan = ShootingEnemy::getSectorArr(5, 160);
    ASSERT_EQ(fan.size(), 5u);
    // The 160 degrees are divided by the number of shots, giving steps of 32: 138, 106, 74, 42,
    // 10. Each vector has length 2, and the minus sign on the sine points it up the screen.
    const double degrees[] = {138, 106, 74, 42, 10};
    for (int i = 0; i < 5; ++i) {
        const double a = degrees[i] * std::numbers::pi / 180;
        EXPECT_NEAR(fan[i].x, 2 * std::cos(a), 1e-12) << i;
        EXPECT_NEAR(fan[i].y, -2 * std::sin(a), 1e-12) << i;
    }
    // Two inputs give an empty fan: a third argument of 1 and a count of 0. A caller must be ready
    // for no directions at all.
    EXPECT_TRUE(ShootingEnemy::getSectorArr(5, 160, 1).empty());
    EXPECT_TRUE(ShootingEnemy::getSectorArr(0, 160).empty());
}

}  // namespace
}  // namespace varnholt::test
