/*
 * Covers what falls out of defeated monsters and chests alike: potions, gold, hearts and bombs,
 * from the pop-out to being taken, blown up or lost off the screen. Each test drops a pickup
 * through the asset library, then hits it or lets frames pass. Random draws are scripted where the
 * launch is checked, and the effects are read from the game's shared state, such as cash, climbing
 * speed and the recorded calls.
 */
#include <gtest/gtest.h>

#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/obj/ExplosionBombX.h"
#include "game/objects/Bomb.h"
#include "game/objects/GoldBag.h"
#include "game/objects/LifePack.h"
#include "game/objects/Powerup.h"

namespace varnholt::test {
namespace {

struct PickupsTest : MonsterFixture {
    template <class T = Powerup>
    vh::Ref<T> drop(const char* className, int lvl, double x = 360, double y = 300) {
        // Name, level and position are set before init, whose result depends on them: it holds the
        // level to the kind's range and launches by position. A failed cast is reported with
        // EXPECT and a null return, since an ASSERT can't be used in a function that returns a
        // value.
        auto made = std::dynamic_pointer_cast<T>(library.create(className));
        EXPECT_TRUE(made) << className;
        if (!made) return nullptr;
        made->assetClassName = className;
        made->lvl = lvl;
        made->setX(x);
        made->setY(y);
        level->gameLayer->addChild(made);
        made->init();
        return made;
    }
};

// Direction by where it drops (a draw only in the middle), then the two launch draws.
TEST_F(PickupsTest, PopOutDirectionAndLaunchSpeed) {
    struct Case {
        double x, y;
        std::vector<double> draws;
        double vX, vY;
    };
    // On the sides two draws are used, in the middle a first one picks the direction: 0.7 goes
    // left, 0.2 right. Sideways speed is 12 or 13. The vertical speed fits -(8 + 11 * draw) + 8 *
    // (480 - y) / 480, so at y 240 with draw 0 it is -8 + 4 = -4, and at y 0 it is 0.
    const Case cases[] = {
        {100, 480, {0.0, 0.0}, 12, -8},
        {100, 480, {0.99, 0.99}, 13, -(8 + 11 * 0.99)},
        {600, 0, {0.5, 0.0}, -13, 0},
        {360, 240, {0.7, 0.0, 0.0}, -12, -8 + 4},
        {360, 240, {0.2, 0.0, 0.0}, 12, -8 + 4},
    };
    for (const Case& c : cases) {
        // Scripted before the drop because the launch takes its draws during it. The check for
        // leftovers at the end of the loop catches a launch that draws less often than expected.
        vh::Rng::script(c.draws);
        auto p = drop("objects.potionClip", 1, c.x, c.y);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->vX, c.vX) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p->vY, c.vY) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p->sustainTreshold, -2 + 8 * (480 - c.y) / 480);
        EXPECT_EQ(p->justSpawned, 4);
        EXPECT_EQ(vh::Rng::global().scriptLeft(), 0u) << "draws of the pop-out";
    }
}

TEST_F(PickupsTest, LevelsAreClampedToTheKind) {
    auto knight = makeKnight();
    int given = 0;
    MonsterLinks::addGoldGiven = [&](int g) { given += g; };
    Global::gameStats->setCash(10);
    auto bag = drop<GoldBag>("objects.goldBagClip", 7);
    EXPECT_EQ(bag->lvl, 5);
    EXPECT_EQ(bag->currentFrame(), 5);
    // Level 7 was held to 5, which is worth 500: cash goes from 10 to 510, and the same amount is
    // reported through the hook.
    bag->strikeHurt(1, *knight);
    EXPECT_EQ(given, 500);
    EXPECT_EQ(Global::gameStats->cash(), 510);

    auto heart = drop<LifePack>("objects.LifeUp", 0);
    EXPECT_EQ(heart->lvl, 1);
    auto potion = drop("objects.potionClip", 9);
    EXPECT_EQ(potion->lvl, 7);
    EXPECT_EQ(potion->currentFrame(), 7);
}

TEST_F(PickupsTest, ATakenPickupGivesItsEffectNotAKillAndGoesTheNextFrame) {
    auto knight = makeKnight();
    GameplayMain::globalSpeed = 20;
    // Forgets the calls made so far, so the counts below belong to this heart alone.
    calls.clear();
    auto heart = drop<LifePack>("objects.LifeUp", 2);
    heart->strikeHurt(1, *knight);
    EXPECT_EQ(count("increment:items_q1"), 1);
    EXPECT_EQ(count("increment:items_q2"), 1);
    EXPECT_EQ(count("increment:monsters_q1_g1"), 0);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 20);  // no climbing speed from a pickup
    EXPECT_FALSE(heart->visible());
    // Taking it hides it at once but ends it only in a later frame, so the object still exists
    // while its hit is being handled.
    EXPECT_FALSE(heart->ended());
    tick(2);
    EXPECT_TRUE(heart->ended());
    EXPECT_TRUE(inGameLayer<LifePack>().empty());
}

TEST_F(PickupsTest, BombBlastsNeverHurtPickupsAndForcedHitsWaitFourFrames) {
    auto p = drop("objects.potionClip", 1);
    p->hurt(1, nullptr, true, true);
    EXPECT_FALSE(p->isDead);
    // A new pickup starts with justSpawned at 4, which holds off even a forced hit. After five
    // ticks the same call kills it.
    p->hurt(1, nullptr, true, false);
    EXPECT_FALSE(p->isDead);
    tick(5);
    p->hurt(1, nullptr, true, false);
    EXPECT_TRUE(p->isDead);
}

TEST_F(PickupsTest, BombsChainIntoOneBlast) {
    auto knight = makeKnight();
    knight->damage = 2;
    GameplayMain::globalSpeed = 30;
    int bombEvents = 0;
    // Removed when the test ends, however it ends: the handler counts into this frame.
    const vh::ListenerId heard = EvntMed::inst().addEventListener("bomb", [&](vh::Event&) { ++bombEvents; });
    struct Unlisten {
        vh::ListenerId id;
        ~Unlisten() { EvntMed::inst().removeListener(id); }
    } unlisten{heard};
    auto taken = drop<Bomb>("objects.bomb", 2, 300);
    auto other = drop<Bomb>("objects.bomb", 3, 500);
    EXPECT_EQ(taken->currentFrame(), taken->frameOfLabel("lvl2"));
    // Taking the level 2 bomb also uses up the level 3 one, which is parked without a blast of its
    // own. The single blast carries 2 + 3 = 5.
    taken->strikeHurt(1, *knight);
    EXPECT_EQ(bombEvents, 1);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 40);  // only the taken bomb's level counts
    EXPECT_TRUE(other->isInCache);
    auto blasts = inGameLayer<ExplosionBombX>();
    // An ASSERT, because the lines below read the first element.
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->bombLevel, 5);
    EXPECT_TRUE(blasts[0]->fromBomb);
    EXPECT_EQ(blasts[0]->damage, 2);
    EXPECT_EQ(blasts[0]->myMaster(), knight.get());
    tick(20);
    EXPECT_TRUE(inGameLayer<ExplosionBombX>().empty());
    EXPECT_TRUE(inGameLayer<Bomb>().empty());
}

TEST_F(PickupsTest, APickupFreezesDuringTheFloorCutscene) {
    auto p = drop("objects.goldBagClip", 1);
    tick(3);
    send("enterFloorCutscene");
    // Recorded after three ticks, when the pickup is already in flight, so standing still for 30
    // ticks can only come from the cutscene.
    const double x = p->x(), y = p->y();
    tick(30);
    EXPECT_EQ(p->x(), x);
    EXPECT_EQ(p->y(), y);
    EXPECT_FALSE(p->isDead);
    send("exitFloorCutscene");
    tick(2);
    EXPECT_NE(p->y(), y);
}

TEST_F(PickupsTest, APickupFallingOffTheScreenIsDestroyed) {
    auto p = drop("objects.LifeUp", 1, 360, 400);
    // The bound of 400 ticks ends the loop even if the pickup never leaves the screen.
    for (int i = 0; i < 400 && !p->ended(); ++i) tick(1);
    EXPECT_TRUE(p->ended());
}

}  // namespace
}  // namespace varnholt::test
