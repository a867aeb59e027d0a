/*
 * Checks how much a blast hurts a monster, how often one contact counts, and how finished strike
 * explosions return to their pool. No collision pass runs for the hits: touch hands the monster
 * the event directly, and frames are stepped by hand between contacts. The pool is a static list,
 * filled as explosions finish and emptied when the run is cleared.
 */
#include <gtest/gtest.h>

#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/collisionEngine/events/TouchEvent.h"
#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/obj/ExplosionQuenzelX.h"

namespace varnholt::test {
namespace {

struct ExplosionTest : MonsterFixture {
    vh::Ref<ExplosionQuenzelX> strike() {
        return ExplosionQuenzelX::instanciateOne(360, 300, *level->gameLayer);
    }
    // The contact of the explosion's zone with the monster's weak zone, as the collision pass
    // delivers it.
    static void touch(BasicNinjaEnemy& monster, Explosion& blast) {
        // The blast is its zone's parent, and the monster gets only the zone in the event.
        // ASSERT_TRUE leaves the function on failure, which is allowed only because touch returns
        // void.
        auto zone = std::dynamic_pointer_cast<CollisionClip>(blast.getChildByName("blastZone"));
        ASSERT_TRUE(zone);
        TouchEvent event(TouchEvent::MY_TYPE + "weak", zone.get(), nullptr);
        monster.dispatchEvent(event);
    }
};

TEST_F(ExplosionTest, AmountWeighsTheLevelAgainstDefense) {
    struct Case {
        int level, damage;
        double defense, amount;
    };
    // The cases fit level / max(1, defense - damage + 1). Level 3 with damage 2 against defense 5
    // gives 3 / 4 = 0.75; damage 3 against defense 1 would make the divisor -1, and the full 5
    // comes out instead.
    const Case cases[] = {{5, 2, 3, 2.5}, {5, 3, 1, 5}, {1, 1, 5, 0.2}, {3, 2, 5, 0.75}};
    for (const Case& c : cases) {
        Explosion blast;
        blast.bombLevel = c.level;
        blast.damage = c.damage;
        EXPECT_DOUBLE_EQ(blast.amountFor(c.defense), c.amount) << c.level << "/" << c.defense << "/" << c.damage;
    }
}

// One hit per unbroken contact: five separate contacts of a 0.2 blast kill a monster of health 1.
TEST_F(ExplosionTest, OneHitPerUnbrokenContact) {
    auto knight = makeKnight();
    auto blast = strike();
    blast->bombLevel = 1;
    blast->damage = 1;
    blast->setMaster(knight.get());
    auto monster = plain([](BasicNinjaEnemy& m) { m.defense = 5; });
    // Six touches on successive frames form one contact and cost 0.2 once, not 1.2.
    for (int f = 0; f < 6; ++f) {
        touch(*monster, *blast);
        fm->onFrame();
    }
    EXPECT_NEAR(monster->health, 0.8, 1e-12);
    // Starts at 1 for the contact made above. The bound of 10 ends the loop if the monster never
    // dies.
    int contacts = 1;
    while (!monster->isDead && contacts < 10) {
        fm->onFrame();  // the contact breaks for one frame step
        fm->onFrame();
        touch(*monster, *blast);
        ++contacts;
    }
    EXPECT_EQ(contacts, 5);
}

TEST_F(ExplosionTest, StrikeExplosionsParkInTheirPoolUntilTheRunIsCleared) {
    for (int i = 0; i < 5; ++i) strike();
    EXPECT_TRUE(ExplosionQuenzelX::cache.empty());
    tick(15);
    EXPECT_EQ(ExplosionQuenzelX::cache.size(), 5u);
    auto again = strike();
    EXPECT_EQ(ExplosionQuenzelX::cache.size(), 4u);
    // The blast was asked for at y 300 and stands 20 lower, also when it comes out of the pool.
    EXPECT_DOUBLE_EQ(again->y(), 320);
    send("destroyAllCoreClips");
    EXPECT_TRUE(ExplosionQuenzelX::cache.empty());
}

}  // namespace
}  // namespace varnholt::test
