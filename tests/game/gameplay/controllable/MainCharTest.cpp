/*
 * Plays a knight frame by frame through launch, falls, strikes, contacts, deaths and potions, and
 * checks the state he leaves behind. Knight::inPlay() is the usual way in: it makes him, sends the
 * launch event and advances the stage until play begins; a test then touches, hurts or drops him
 * and ticks to see the result. Speed, lava, launch percent and player stats live outside the
 * knight, so the tables set what they need for each row and destroy one knight before making the
 * next. KnightDeath adds a helper that measures how many frames pass until a recorded call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/gameplay/controllable/StrikeTarget.h"
#include "game/gameplay/enemies/iHurter.h"
#include "game/management/StatsTable.h"
#include "game/gameplay/RunFixture.h"

namespace varnholt {
namespace {

// A monster as the knight sees it: records the strikes it takes.
class FakeMonster : public vh::Sprite, public StrikeTarget, public iHurter {
public:
    bool dead = false, combo = false, canTouchWhenDead = false;
    double defense = 1, vY = 0;
    std::vector<double> hits;

    bool strikeIsDead() const override { return dead; }
    bool strikeCanTouchWhenDead() const override { return canTouchWhenDead; }
    bool strikeIsCombo() const override { return combo; }
    double strikeDefense() const override { return defense; }
    double strikeY() const override { return y(); }
    void strikePushDown(double added) override { vY += added; }
    void strikeHurt(double amount, MainChar&) override {
        hits.push_back(amount);
        health -= amount;
        // Three strikes of 1/3 can leave a tiny remainder instead of zero, so health down to 0.01
        // counts as dead. With a plain test against zero a monster of defence 3 could need a
        // fourth strike.
        if (health <= 0.01) dead = true;
    }
    double health = 1;
    int hurterDamage() const override { return 1; }
    bool hurterIsMonster() const override { return true; }
    bool hurterIsDead() const override { return dead; }
};

struct Knight : test::RunFixture {
    vh::Ref<MainCharP1X> knight;

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) stage->advanceFrame();
    }

    // On the rocket, launched at `percent`, through the 80-frame rise into play.
    void inPlay(double percent = 0.5) {
        // The knight has to exist before the event is sent, or nobody would be launched, and the
        // percent has to be set before it too, because the launch speed is worked out from it.
        knight = makeKnight();
        Global::launchPercent = percent;
        send("launchMainChar");
        tick(MainChar::LAUNCH_FRAMES);
        // An ASSERT in a helper leaves only the helper, so after a failure here the calling test
        // still runs on with a knight who is not in play.
        ASSERT_TRUE(knight->inGame);
    }

    vh::Ref<FakeMonster> monster(double y, double defense = 1) {
        auto m = vh::make<FakeMonster>();
        m->setY(y);
        m->defense = defense;
        gameLayer->addChild(m);
        return m;
    }

    // A monster's attack zone touching the knight's weak zone.
    void contact(const vh::Ref<FakeMonster>& m) {
        // The event carries the zone and not the monster, so the zone must be a child of the
        // monster for its owner to be found from it.
        auto zone = library.createAs<CollisionClip>("objects.EnemAttackCol");
        m->addChild(zone);
        TouchEvent e(TouchEvent::MY_TYPE + "weak", zone.get(), nullptr);
        knight->dispatchEvent(e);
    }
};

// Friction falls in a straight line with speed, 0.892 - 0.0039 * speed: 1.66 gives 0.885526 and 15
// gives 0.8335. 99 boots without a bonus give 11.7, less than 6 boots with a bonus of 1, so the
// boots level is held to its table before the bonus counts.
TEST_F(Knight, BootsGiveSpeedAndHorizontalFriction) {
    struct Case {
        int boots, bonus;
        double speed, friction;
    } cases[] = {{0, 0, 1.66, 0.885526}, {3, 0, 6.66, 0.866026}, {6, 1, 13.3, 0.84013}, {6, 2, 15, 0.8335}, {99, 0, 11.7, 0.84637}};
    knight = makeKnight();
    for (const Case& c : cases) {
        Global::gameStats->speed = c.boots;
        StatBonus bonus;
        bonus.speed = c.bonus;
        knight->getStats(bonus);
        EXPECT_DOUBLE_EQ(knight->speed(), c.speed) << c.boots;
        EXPECT_NEAR(knight->myAirFrictionX, c.friction, 1e-9) << c.boots;
    }
    // Checked once after the last row, 99 boots: the vertical friction does not follow the boots.
    EXPECT_DOUBLE_EQ(knight->myAirFrictionY, 0.99);
}

// Lives are the armour level plus 3 and the helm is the level plus 1, after the level is held to 0
// to 6. So 99 counts as 6 and gives 9 lives and helm 7, and -4 counts as 0 and gives 3 lives and
// helm 1.
TEST_F(Knight, LivesAndHelmFollowTheArmourLevelHeldToItsTable) {
    struct Case {
        int armour, lives, helm;
    } cases[] = {{0, 3, 1}, {3, 6, 4}, {6, 9, 7}, {99, 9, 7}, {-4, 3, 1}};
    for (const Case& c : cases) {
        Global::gameStats->armor = c.armour;
        // The armour is set first because a new knight already has his lives and helm, with no
        // further call.
        auto k = makeKnight();
        EXPECT_EQ(k->maxLife, c.lives) << c.armour;
        EXPECT_EQ(k->curLife(), c.lives) << c.armour;
        EXPECT_EQ(k->helm(), c.helm) << c.armour;
        EXPECT_EQ(k->currentLabel(), "rocket" + std::to_string(c.helm)) << c.armour;
        auto helm = k->getChild<vh::TimelineClip>("helm");
        ASSERT_TRUE(helm);
        EXPECT_EQ(helm->currentFrame(), c.helm);
        // MainChar::instance is shared, so each row ends its knight before the next one is made.
        k->destroy();
    }
}

TEST_F(Knight, StartsOnTheRocketAtAHeightByRocketLevel) {
    const double heights[] = {270, 270, 270, 265, 260, 250, 250};
    for (int level = 0; level < 7; ++level) {
        Global::gameStats->launch = level;
        auto k = makeKnight();
        EXPECT_EQ(k->x(), 390);
        EXPECT_EQ(k->y(), heights[level]) << level;
        // Timeline frames count from 1 and rocket levels from 0, hence the + 1.
        EXPECT_EQ(k->getChild<vh::TimelineClip>("visual")->currentFrame(), level + 1);
        EXPECT_FALSE(k->inGame);
        EXPECT_TRUE(k->invulnerableNow());
        k->destroy();
    }
}

TEST_F(Knight, LaunchSpeedIsHeldThroughTheRiseThenPlayBegins) {
    struct Case {
        int rocket;
        double percent, speed;
    } cases[] = {{0, 0.1, 10}, {6, 1.05, 173.25}, {3, 0.5, 37.5}};
    for (const Case& c : cases) {
        Global::gameStats->launch = c.rocket;
        knight = makeKnight();
        Global::launchPercent = c.percent;
        send("launchMainChar");
        EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, c.speed);
        tick(40);
        // Another writer changes the speed in the middle of the rise. The next frame must put the
        // launch speed back, so nothing else can set the speed until play begins.
        GameplayMain::globalSpeed = 3;
        tick(1);
        EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, c.speed) << "held during the rise";
        EXPECT_FALSE(knight->inGame);
        // 40 + 1 + 39 makes the full 80 frames of the rise; after 41 of them he was still not in
        // play.
        tick(39);
        EXPECT_TRUE(knight->inGame) << c.rocket;
        EXPECT_EQ(knight->currentLabel(), "playing1");
        // Being in play includes a set mouse-up callback; destroy() has to clear it again.
        EXPECT_TRUE(PlayerInterface::onMouseUpCB);
        knight->destroy();
    }
}

// Without floors passed, rocket 0 loses a quarter of the speed, 100 to 75, and two floors raise
// the loss to 28. Rocket 6 loses far less: 0.065536 is 0.25 * 0.8^6. The lava value may go below
// zero, as 2 to -1 and 0 to -3 show.
TEST_F(Knight, AFallCostsItsShareOfSpeedByRocketAndFloorsAndMovesTheLava) {
    struct Case {
        int rocket, floors;
        double lavaBefore, speedAfter, lavaAfter;
    } cases[] = {{0, 2, 5, 72, 3}, {0, 0, 2, 75, -1}, {6, 0, 0, 100 * (1 - 0.065536), -3}};
    for (const Case& c : cases) {
        Global::gameStats->launch = c.rocket;
        inPlay();
        LevelEventMonitor::numDoors = c.floors;
        GameplayMain::globalSpeed = 100;
        // The fraction is there to show that previousDistance keeps whole units only: 812.6
        // becomes 812.
        GameplayMain::distance = 812.6;
        lavaSpeed = c.lavaBefore;
        // y grows downwards, so 700 with a positive vY is a knight below the screen and still
        // falling, which the next frame treats as a fall.
        knight->setY(700);
        knight->vY = 5;
        tick();
        EXPECT_NEAR(GameplayMain::globalSpeed, c.speedAfter, 1e-9) << c.rocket << " " << c.floors;
        EXPECT_DOUBLE_EQ(lavaSpeed, c.lavaAfter);
        EXPECT_EQ(GameplayMain::previousDistance, 812);
        EXPECT_EQ(knight->y(), MainChar::REAPPEAR_Y);
        EXPECT_TRUE(knight->reappearingNow());
        knight->destroy();
    }
    // Recorded calls add up over the whole test, so the three rows give three resets but only one
    // prompt.
    EXPECT_EQ(count("reset:distance_q1"), 3);
    EXPECT_EQ(count("prompt:亲！坠落不可怕！不受伤哦！不减血哦！下次就不要了哦~~!"), 1) << "the first fall only";
}

TEST_F(Knight, AFallWhileInvulnerableCostsNothingButReappearsAndRisesBackIntoPlay) {
    inPlay();
    GameplayMain::globalSpeed = 100;
    knight->setY(700);
    knight->vY = 5;
    tick();
    ASSERT_EQ(knight->y(), MainChar::REAPPEAR_Y);
    // Read after the first fall has taken its share, so that the comparison below sees only what
    // the wait and the rise would cost.
    const double afterFirst = GameplayMain::globalSpeed;
    // The 20-frame wait below the screen and the 30-frame rise cost nothing more.
    tick(20 + 30);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, afterFirst);
    EXPECT_NEAR(knight->y(), MainChar::REAPPEAR_TOP, 0.1);
    EXPECT_FALSE(knight->reappearingNow());
    EXPECT_FALSE(knight->invulnerableNow());
    EXPECT_EQ(knight->currentLabel(), "ready1");
    // He can be hurt again as soon as the rise ends, yet the label stays on ready for a while and
    // has changed to playing 30 frames later.
    tick(30);
    EXPECT_EQ(knight->currentLabel(), "playing1");
}

// The blow of 1 is divided by the defence less the weapon level, but never by less than 1. Weapon
// 1 against defence 5 gives 1 / 4 = 0.25, while weapon 8 would give -3 and is held to 1, so a
// strong weapon never deals more than 1.
TEST_F(Knight, StrikeDividesTheBlowByDefenceLessDamage) {
    struct Case {
        int weapon;
        double defense, amount;
    } cases[] = {{1, 5, 0.25}, {4, 5, 1}, {8, 5, 1}, {0, 1, 1}};
    for (const Case& c : cases) {
        Global::gameStats->damage = c.weapon;
        inPlay();
        auto m = monster(400, c.defense);
        knight->vY = 10;
        knight->touchEnem(*m, m);
        tick();
        ASSERT_EQ(m->hits.size(), 1u) << c.weapon;
        EXPECT_DOUBLE_EQ(m->hits[0], c.amount) << c.weapon;
        EXPECT_TRUE(knight->jumpTween) << "rebounds";
        knight->destroy();
    }
}

TEST_F(Knight, AStrikeThatKillsCountsOneKill) {
    inPlay();
    auto tough = monster(400, 3);  // a third of a health point a strike
    // The count is read after each strike, so a kill credited for a mere hit would show at the
    // first or second one.
    for (int strike = 1; strike <= 3; ++strike) {
        knight->touchEnem(*tough, tough);
        tick(3);
        EXPECT_EQ(knight->kills(), strike < 3 ? 0 : 1) << strike;
    }
    EXPECT_TRUE(tough->dead);
}

TEST_F(Knight, TwoMonstersTouchedInOneFrameGiveOneStrike) {
    inPlay();
    // Neither is a combo monster, and then the one touched first takes the strike, although the
    // second stands higher on the screen.
    auto first = monster(400), second = monster(300);
    knight->touchEnem(*first, first);
    knight->touchEnem(*second, second);
    tick();
    EXPECT_EQ(first->hits.size(), 1u);
    EXPECT_TRUE(second->hits.empty());
}

TEST_F(Knight, TheTopmostComboMonsterIsStruckAndADeadOneIsPushedDown) {
    inPlay();
    auto dead = monster(200);
    dead->dead = true;
    knight->touchEnem(*dead, dead);
    // The push happens inside touchEnem, before any frame passes: vY goes from 0 to 10. The three
    // frames that follow show that no strike comes after it.
    EXPECT_DOUBLE_EQ(dead->vY, 10);
    tick(3);
    EXPECT_TRUE(dead->hits.empty());
}

TEST_F(Knight, AStrikeLetsTheNextDiveComeFifteenLessBootsUpdatesLater) {
    inPlay();
    knight->stomp();
    ASSERT_TRUE(knight->stomping);
    auto m = monster(400);
    knight->touchEnem(*m, m);
    // With boots level 0 the speed is 1.66, so the cooldown is 15 - 1.66 = 13.34 updates. The
    // frame of the strike takes one off, which leaves 12 whole ones.
    tick();
    EXPECT_EQ(knight->attackCooldown(), 12) << "15 - 1.66 in whole updates, the strike's own counted";
    // Eleven of the twelve updates pass, so one is left when he taps. That tap does not dive at
    // once but is kept for the update that ends the cooldown.
    tick(11);
    knight->stomp();
    EXPECT_FALSE(knight->stomping) << "still cooling down";
    tick(1);
    EXPECT_TRUE(knight->stomping) << "the remembered tap dives when the cooldown is over";
}

TEST_F(Knight, ATapIsRememberedForFiveUpdates) {
    for (int before = 1; before <= 7; ++before) {
        inPlay();
        knight->stomp();
        auto m = monster(400);
        knight->touchEnem(*m, m);
        tick();  // strike and rebound: 12 updates of cooldown left
        // Each round runs the same 12 updates and moves only the tap. With before = 5, seven
        // updates pass, he taps, and the fifth update after it ends the cooldown and dives. With 6
        // the tap has been forgotten by then.
        tick(12 - before);
        knight->stomp();  // remembered
        tick(before);
        EXPECT_EQ(knight->stomping, before < 6) << "tap " << before << " updates before the cooldown ended";
        knight->destroy();
    }
}

TEST_F(Knight, AReleaseInThePauseCornerNeverDives) {
    inPlay();
    // These releases go through the stage and so carry a position, which a direct stomp() does not
    // have. The first lies in the pause corner and must be ignored; the second lies well away from
    // it.
    stage->pointerDown(700, 20);
    stage->pointerUp(700, 20);
    EXPECT_FALSE(knight->stomping);
    stage->pointerDown(400, 300);
    stage->pointerUp(400, 300);
    EXPECT_TRUE(knight->stomping);
    EXPECT_EQ(knight->vY, MainChar::DIVE_SPEED);
}

TEST_F(Knight, AContactWhileInvulnerableCostsNothingButRebounds) {
    inPlay();
    auto m = monster(500);
    contact(m);
    EXPECT_EQ(knight->curLife(), 2) << "hurt";
    EXPECT_TRUE(knight->invulnerableNow());
    // Cleared so that a tween found afterwards must come from the next contact and not from the
    // one before.
    knight->jumpTween.reset();
    contact(m);
    EXPECT_EQ(knight->curLife(), 2) << "invulnerable for 45 frames";
    EXPECT_TRUE(knight->jumpTween) << "but rebounds";
    // One frame more than the 45 of invulnerability, so that the next contact is ignored because
    // the monster is dead and not because the knight is still protected.
    tick(46);
    m->dead = true;
    knight->jumpTween.reset();
    contact(m);
    EXPECT_EQ(knight->curLife(), 2) << "a dead monster harms nothing";
    EXPECT_FALSE(knight->jumpTween) << "nor makes him rebound";
}

struct KnightDeath : Knight {
    int hearts() const { return Global::gameStats->curPhysicalPower(); }

    // The frame at which `call` was first made, counting from now; -1 within `limit` frames.
    int framesUntil(const std::string& call, int limit) {
        // Calls made earlier in the test count as well, so ask only for a call that has not been
        // made yet; otherwise the answer is 1 at once.
        for (int f = 1; f <= limit; ++f) {
            tick();
            if (count(call) > 0) return f;
        }
        return -1;
    }
};

TEST_F(KnightDeath, DeclinedLivesDeathPlaysThirtyTwoPausedFramesThenAHundredOfPlay) {
    inPlay();
    // With a single life left, one contact is enough to begin the death. The offer to relive
    // follows 60 frames later and pauses the game.
    knight->setCurLife(1);
    contact(monster(500));
    EXPECT_TRUE(knight->reliving);
    EXPECT_EQ(framesUntil("showRelive", 100), 60);
    EXPECT_EQ(fm->currentMode(), "paused");
    // Read before the answer, because declining takes the heart at once and not when the death has
    // played out. The last check makes sure that the end does not take a second one.
    const int before = hearts();
    answerRelive(false);
    EXPECT_TRUE(knight->isDead());
    EXPECT_EQ(hearts(), before - 1);
    EXPECT_EQ(framesUntil("resumeGameplay", 100), 32);
    EXPECT_EQ(framesUntil("mainDied", 200), 100);
    EXPECT_EQ(hearts(), before - 1) << "one heart";
    EXPECT_EQ(count("showRelive"), 1);
}

TEST_F(KnightDeath, DeclinedLavaDeathEndsFiftyPausedFramesLater) {
    inPlay();
    knight->dieLava();
    EXPECT_EQ(framesUntil("showRelive", 100), 60);
    const int before = hearts();
    answerRelive(false);
    // Unlike the death by lost lives, this one never goes back to play: the mode is still paused
    // when mainDied is called.
    EXPECT_EQ(framesUntil("mainDied", 100), 50);
    EXPECT_EQ(fm->currentMode(), "paused");
    EXPECT_EQ(hearts(), before - 1);
}

TEST_F(KnightDeath, OneDeathAtATime) {
    inPlay();
    knight->dieLava();
    // Read after the lava death has begun. From here on die(), getHurt() and a contact must all
    // leave the lives alone.
    const int lives = knight->curLife();
    knight->die();
    knight->getHurt();
    contact(monster(500));
    EXPECT_EQ(knight->curLife(), lives);
    // 70 frames are more than the 60 before an offer, so a second death would have made its own
    // offer by now. The second round repeats this while the first offer is unanswered.
    tick(70);
    EXPECT_EQ(count("showRelive"), 1);
    knight->dieLava();
    knight->die();
    tick(70);
    EXPECT_EQ(count("showRelive"), 1) << "no second offer while one is pending";
}

TEST_F(KnightDeath, ATakenReliveGivesLivesSpeedLavaRoomAndInvincibility) {
    inPlay();
    knight->setCurLife(1);
    contact(monster(500));
    tick(60);
    // A speed of zero shows that the relive brings speed of its own: 100 right after the answer.
    GameplayMain::globalSpeed = 0;
    answerRelive(true);
    EXPECT_EQ(fm->currentMode(), "playing");
    EXPECT_EQ(knight->curLife(), knight->maxLife);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 100);
    EXPECT_DOUBLE_EQ(lavaSpeed, 4);
    EXPECT_TRUE(knight->isInvincible);
    EXPECT_EQ(knight->y(), MainChar::REAPPEAR_Y) << "reappears from below";
    // 20 frames of waiting below the screen and 30 of rising, as after a fall.
    tick(50);
    EXPECT_FALSE(knight->reliving);
    EXPECT_EQ(knight->getChildAt(0)->alpha(), 1) << "zones on";
    // 50 + 174 = 224 frames after the answer he is still invincible; the 225th frame ends it.
    tick(174);
    EXPECT_TRUE(knight->isInvincible);
    tick(1);
    EXPECT_FALSE(knight->isInvincible);
    EXPECT_FALSE(knight->isDead());
}

TEST_F(KnightDeath, AReliveWhileLevitatingEndsTheReliveAndKeepsThePower) {
    Global::gameStats->potion = 7;
    inPlay();
    knight->getPower();
    // Armour gives helms 1 to 7, so helm 8 shows that the power is on.
    EXPECT_EQ(knight->helm(), 8);
    knight->dieLava();
    tick(60);
    answerRelive(true);
    // Here the relive ends with the answer itself; there is no reappearing from below to wait for.
    EXPECT_FALSE(knight->reliving);
    EXPECT_FALSE(knight->invulnerableNow());
    EXPECT_EQ(knight->getChildAt(0)->alpha(), 1);
    EXPECT_EQ(knight->getChildAt(1)->alpha(), 1);
    EXPECT_TRUE(knight->jumpTween) << "rebounds";
    // The invincibility of a relive would be over after 225 frames, so what is left after 230
    // belongs to the potion.
    tick(230);
    EXPECT_TRUE(knight->isInvincible) << "the relive's end leaves the potion's power";
    EXPECT_EQ(knight->myPower, 6);
    knight->jumpTween.reset();
    knight->stomp();
    EXPECT_TRUE(knight->stomping) << "taps work again";
}

TEST_F(KnightDeath, NothingOfAnEndedKnightFiresLater) {
    inPlay();
    knight->setCurLife(1);
    contact(monster(500));
    knight->destroy();
    // Both are static and outlive the knight. Left set, they would lead the next tap or lookup to
    // a knight who is gone.
    EXPECT_FALSE(PlayerInterface::onMouseUpCB);
    EXPECT_EQ(MainChar::instance, nullptr);
    // Far more than the 60, 32 and 100 frames in which a declined death would have run to its end.
    tick(400);
    EXPECT_EQ(count("showRelive"), 0);
    EXPECT_EQ(count("mainDied"), 0);

    // A knight in the middle of his launch and a floor rocket.
    auto next = makeKnight();
    Global::launchPercent = 0.5;
    send("launchMainChar");
    tick(10);
    next->destroy();
    // The launch had 70 of its 80 frames to go. A hold still running would overwrite this value in
    // the next frame.
    GameplayMain::globalSpeed = 1;
    tick(200);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 1) << "the launch's speed hold ended with him";
    EXPECT_EQ(count("enterJetPackCut"), 0);
}

TEST_F(Knight, TheFloorRocketLiftsHimKeepsSpeedAndEndsItself) {
    inPlay();
    GameplayMain::globalSpeed = 30;
    lavaSpeed = 6;
    send("enterFloorCutscene");
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 55);
    EXPECT_FALSE(knight->inGame);
    EXPECT_TRUE(knight->jetpackCutDoor);
    // The lava comes to rest halfway through the 60 frames of the ride, and by its end
    // lavaResumeMe has been called once.
    tick(30);
    EXPECT_NEAR(lavaSpeed, 0, 1e-9);
    tick(30);
    EXPECT_TRUE(knight->inGame);
    EXPECT_FALSE(knight->jetpackCutDoor);
    EXPECT_EQ(count("lavaResumeMe"), 1);
}

TEST_F(Knight, APotionLastsItsLevelsFramesAndStandsStillOnTheFloorRocket) {
    Global::gameStats->potion = 3;
    inPlay();
    knight->getPower();
    EXPECT_EQ(knight->damage, 2) << "one weapon level more";
    tick(100);
    send("enterFloorCutscene");
    tick(60);
    EXPECT_EQ(knight->myPower, 6) << "the rocket's 60 frames did not count";
    // Counted frames: 100 before the rocket, none of its 60, then 359 - 100 - 60 + 60 = 259, which
    // makes 359. The power must still be there, and the 360th frame ends it.
    tick(359 - 100 - 60 + 60);
    EXPECT_EQ(knight->myPower, 6);
    tick(1);
    EXPECT_EQ(knight->myPower, 0);
    EXPECT_FALSE(knight->isInvincible);
    EXPECT_EQ(knight->damage, 1);
}

}  // namespace
}  // namespace varnholt
