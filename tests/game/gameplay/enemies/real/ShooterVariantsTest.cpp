/*
 * Checks, on a live level, how the shooter monsters aim, how fast their shots fly, how some of
 * them steer, and what a shot does when its muzzle is missing. Most tests spawn a monster by its
 * kind name, so the stat record and the class behind it are tested together; two build a bare
 * triple shooter by hand to control its fields. Shots are read back from the game layer through
 * `volley`, which compares the layer before and after one `shoot`. No tick runs in between, so the
 * velocities are those given at firing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"
#include "game/gameplay/enemies/real/MarioBombKite.h"
#include "game/gameplay/enemies/real/ShooterTriple.h"
#include "game/gameplay/enemies/real/SideSideShooter.h"
#include "game/gameplay/enemies/real/SideStraitThrowDouble.h"
#include "game/gameplay/enemies/real/SideThrow.h"
#include "game/gameplay/enemies/real/SideThrowDouble.h"
#include "game/gameplay/enemies/real/StraitThrow.h"

namespace varnholt::test {
namespace {

struct ShooterVariantsTest : MonsterFixture {
    void TearDown() override {
        // The cache belongs to the class, not to a test, so it is emptied here, before the base
        // fixture takes the level down.
        BasicProjectile::emptyCache();
        MonsterFixture::TearDown();
    }

    // The velocities of the shots of one `shoot`, in firing order.
    std::vector<vh::Point> volley(ShootingEnemy& s) {
        // Shots of an earlier volley may still be on the layer; this snapshot keeps them out of
        // the result.
        const auto before = inGameLayer<BasicProjectile>();
        s.shoot();
        std::vector<vh::Point> v;
        for (auto& p : inGameLayer<BasicProjectile>())
            if (std::find(before.begin(), before.end(), p) == before.end()) v.push_back({p->vX, p->vY});
        return v;
    }
};

TEST_F(ShooterVariantsTest, KindsAreBuiltOnTheirClasses) {
    // The null pointer argument carries only a type: `T` is taken from it and the pointer is never
    // dereferenced.
    auto check = [&](const char* kind, auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        auto m = spawn(std::string("enemy.") + kind);
        EXPECT_TRUE(std::dynamic_pointer_cast<T>(m)) << kind;
    };
    check("shooterLv1_0", static_cast<StraitThrow*>(nullptr));
    check("shooterLv1_1", static_cast<SideThrow*>(nullptr));
    check("shooterLv2_0", static_cast<SideThrowDouble*>(nullptr));
    check("shooterLv2_1", static_cast<SideStraitThrowDouble*>(nullptr));
    check("shooterLv3", static_cast<ShooterTriple*>(nullptr));
    check("shooterLvX", static_cast<ShooterTriple*>(nullptr));
    for (const char* k : {"followShooterLv1", "followShooterLv2", "followShooterLvX"})
        check(k, static_cast<MarioBombKite*>(nullptr));
    for (const char* k : {"sideShooterLv1", "sideShooterLv2", "sideShooterLv3", "sideShooterLvX"})
        check(k, static_cast<SideSideShooter*>(nullptr));
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
}

TEST_F(ShooterVariantsTest, TheSideShootersRecordIsCopied) {
    auto s = spawn<ShootingEnemy>("enemy.sideShooterLv1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->maxTimeBeforeShooting, 75);
    EXPECT_EQ(s->warningTime, 35);
    EXPECT_EQ(s->repeat, -1);
    EXPECT_EQ(s->assetToShoot(), "enemy.ShurikenBig");
}

// x < 360 is the left half: the monster faces right and fires right; 360 itself fires left.
TEST_F(ShooterVariantsTest, SideRuleAtTheMiddle) {
    for (const char* kind : {"shooterLv1_1", "shooterLv2_1", "sideShooterLv1"}) {
        for (double x : {359.0, 360.0}) {
            auto s = spawn<ShootingEnemy>(std::string("enemy.") + kind, x, 300);
            ASSERT_TRUE(s);
            // `left` means the left half of the screen: 359 gives scale -0.7 and a shot with
            // positive x, 360 gives 0.7 and a negative one.
            const bool left = x < 360;
            EXPECT_DOUBLE_EQ(s->scaleX(), left ? -0.7 : 0.7) << kind << " " << x;
            // The first shot must be the diagonal one. shooterLv2_1 also fires straight up, and
            // that shot's x of 0 would tell nothing about the side.
            const vh::Point v = volley(*s).front();
            EXPECT_EQ(v.x > 0, left) << kind << " " << x;
            s->destroy();
        }
    }
}

TEST_F(ShooterVariantsTest, DiagonalFactorsOfTheFixedPatterns) {
    auto volleyOf = [&](const char* kind, double x) {
        auto s = spawn<ShootingEnemy>(std::string("enemy.") + kind, x, 300);
        const double speed = s->projectileSpeed;
        auto v = volley(*s);
        // Dividing by the monster's own speed leaves bare factors, so the table below holds
        // whatever speed a record sets.
        for (auto& p : v) p = {p.x / speed, p.y / speed};
        s->destroy();
        return v;
    };
    struct Expect {
        const char* kind;
        double x;
        std::vector<vh::Point> shots;
    };
    // The factors are not symmetric: on the left half shooterLv1_1 fires at 0.65 sideways, while
    // shooterLv2_1 fires at 0.7.
    for (const Expect& e : {Expect{"shooterLv1_0", 500, {{0, -1}}},
                            Expect{"shooterLv1_1", 500, {{-0.65, -0.65}}},
                            Expect{"shooterLv1_1", 200, {{0.65, -0.65}}},
                            Expect{"shooterLv2_0", 200, {{-0.65, -0.65}, {0.7, -0.65}}},
                            Expect{"shooterLv2_1", 500, {{-0.65, -0.65}, {0, -1}}},
                            Expect{"shooterLv2_1", 200, {{0.7, -0.65}, {0, -1}}}}) {
        const auto got = volleyOf(e.kind, e.x);
        ASSERT_EQ(got.size(), e.shots.size()) << e.kind;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, e.shots[i].x, 1e-9) << e.kind << " " << e.x << " shot " << i;
            EXPECT_NEAR(got[i].y, e.shots[i].y, 1e-9) << e.kind << " " << e.x << " shot " << i;
        }
    }
}

TEST_F(ShooterVariantsTest, TripleShooterFiresThreeWaysAtSevenTenthsOfItsSpeed) {
    auto s = vh::make<ShooterTriple>();
    s->tag = "plainTriple";
    s->assetToShootString = "Shuriken";
    s->projectileSpeed = 4;
    level->gameLayer->addChild(s);
    testing::internal::CaptureStderr();  // it has no muzzles
    s->init();
    auto v = volley(*s);
    testing::internal::GetCapturedStderr();
    // 4 x 0.7 = 2.8. The reduced value is stored in the field itself, not just applied to the
    // shots.
    const double speed = 2.8;
    EXPECT_DOUBLE_EQ(s->projectileSpeed, speed);
    ASSERT_EQ(v.size(), 3u);
    // Up-left, up-right, then straight up, because y grows downwards. The shortened pi shifts 135
    // degrees by about 0.0001, well inside the tolerance of 0.001.
    const double degrees[] = {-135, -45, -90};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(std::hypot(v[i].x, v[i].y), speed, 1e-9);
        EXPECT_NEAR(std::atan2(v[i].y, v[i].x) * 180 / 3.14159, degrees[i], 1e-3) << i;
    }
}

TEST_F(ShooterVariantsTest, FollowShooterNeverHeadsAboveY170AndCoastsInsideItsDeadZone) {
    auto knight = makeKnight();
    // The knight shares the monster's x, so there is no sideways distance to steer by and `vX`
    // stays 0.
    knight->setX(360);
    auto s = spawn<MarioBombKite>("enemy.followShooterLv1", 360, 180);
    ASSERT_TRUE(s);
    s->readyToShoot = false;  // the steering alone
    vh::Rng::script({0.0});   // goal height 200: 20 below
    tick();
    // `target` is an offset from the monster, not a place: 200 - 180 = 20.
    EXPECT_DOUBLE_EQ(s->target.y, 20);
    EXPECT_NEAR(s->vY, 0, 1e-12);  // within 40: no push
    EXPECT_NEAR(s->vX, 0, 1e-12);
    // A goal that would lie above 170 is moved onto it.
    s->target = {0, -200};
    s->curDirChange = 5;
    tick();
    // The offset is worked out before the step moves the monster, so `vY` is taken off again to
    // get the old height. From about 180, -200 would aim at -20; the limit turns it into about
    // -10.
    EXPECT_DOUBLE_EQ(s->target.y, 170 - (s->y() - s->vY));
}

TEST_F(ShooterVariantsTest, SideShooterWanderIsClampedToTheScreen) {
    for (double start : {20.0, 700.0}) {
        auto s = spawn<SideSideShooter>("enemy.sideShooterLv1", start, 300);
        ASSERT_TRUE(s);
        s->readyToShoot = false;
        double lo = 1e9, hi = -1e9;
        for (int i = 0; i < 400; ++i) {
            tick();
            // Only positions in the sustaining state count towards the extremes.
            if (s->sustaining) {
                lo = std::min(lo, s->x());
                hi = std::max(hi, s->x());
            }
        }
        // Without a single sample `lo` and `hi` would keep their starting values and pass both
        // bounds below. This guarantees at least the last tick was sampled.
        ASSERT_TRUE(s->sustaining);
        // The wander range is 30 to 690. Each start lies 10 outside it, at 20 or 700, so the bound
        // on that side is widened to the start.
        EXPECT_GE(lo, start < 360 ? 20.0 : 30.0);
        EXPECT_LE(hi, 690.0 + (start > 360 ? 10.0 : 0.0));
        EXPECT_GE(s->y(), 225 - 1);
        EXPECT_LE(s->y(), 400 + 20 + 1);
        s->destroy();
    }
}

TEST_F(ShooterVariantsTest, MissingMuzzleFallsBackToTheCentreWithOneLine) {
    auto s = vh::make<ShooterTriple>();
    s->tag = "tripleWithoutMuzzles";
    s->assetToShootString = "Shuriken";
    s->setX(300);
    s->setY(200);
    level->gameLayer->addChild(s);
    s->init();
    // Capturing begins after `init`, so only what the two volleys print is examined.
    testing::internal::CaptureStderr();
    auto v = volley(*s);
    volley(*s);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(v.size(), 3u);
    // Covers the shots of both volleys; none has been ticked, so each still sits at the monster's
    // y.
    for (auto& p : inGameLayer<BasicProjectile>()) EXPECT_NEAR(p->y(), 200, 1e-9);
    EXPECT_NE(said.find("shooter2"), std::string::npos);
    // The first and the last occurrence coincide only when the text appears once.
    EXPECT_EQ(said.find("shooter2"), said.rfind("shooter2"));  // said once
}

}  // namespace
}  // namespace varnholt::test
