/*
 * Drives the lava frame by frame and checks its height, its prompt and what its touch does to the
 * knight. Height is y, which grows downwards, so a negative speed makes the lava rise. The speed
 * is a static field that the tests set directly, and it moves the lava only after the
 * beginMainGameplay message. Stopping and resuming go through static calls or the stopLevel
 * message, while contacts are dispatched straight to the lava.
 */
#include "game/objects/Lava.h"

#include <gtest/gtest.h>

#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/collisionEngine/events/TouchEvent.h"
#include "game/support/RunPartsFixture.h"

namespace varnholt::test {
namespace {

struct LavaTest : RunPartsFixture {
    vh::Ref<Lava> lava;

    // The base set-up runs first because it provides the level the lava is added to. TearDown goes
    // the other way and ends the lava before the base takes its parts down.
    void SetUp() override {
        RunPartsFixture::SetUp();
        lava = vh::make<Lava>();
        lava->setY(Lava::START_Y);
        level->addChild(lava);
        lava->init();
    }
    void TearDown() override {
        lava->destroy();
        lava.reset();
        RunPartsFixture::TearDown();
    }
    void begin() { send("beginMainGameplay"); }
    // A contact on the lava's zone from a zone of `owner`.
    void touchFrom(const vh::Ref<vh::DisplayObject>& owner) {
        auto zone = vh::make<CollisionClip>();
        // The lava learns who touched it from the zone's mediator. The event holds a bare pointer
        // to the zone, which stays alive here until the dispatch returns.
        zone->setMediator(owner);
        TouchEvent e(TouchEvent::MY_TYPE + "weak", zone.get());
        lava->dispatchEvent(e);
    }
};

TEST_F(LavaTest, WaitsForTheMainGameplay) {
    Lava::addedDisplaySpeed = -5;
    frames(3);
    EXPECT_DOUBLE_EQ(lava->y(), 800);
    begin();
    frames(1);
    EXPECT_DOUBLE_EQ(lava->y(), 795);
}

TEST_F(LavaTest, StandsStillPastItsBoundsUntilTheSpeedTurns) {
    begin();
    // The step that crosses a bound is taken in full and the next ones are dropped: 800 + 1.5
    // stays at 801.5, and further down 550 - 3 stays at 547.
    Lava::addedDisplaySpeed = 1.5;
    frames(1);
    EXPECT_DOUBLE_EQ(lava->y(), 801.5);
    frames(5);
    EXPECT_DOUBLE_EQ(lava->y(), 801.5);

    lava->setY(550);
    Lava::addedDisplaySpeed = -3;
    frames(1);
    EXPECT_DOUBLE_EQ(lava->y(), 547);
    frames(5);
    EXPECT_DOUBLE_EQ(lava->y(), 547);
    Lava::addedDisplaySpeed = 4;  // a relive: it sinks until it is past 800 again
    // From 547 at 4 a frame, 63 steps reach 799, which isn't past 800, and the 64th reaches 803.
    // The remaining frames change nothing.
    frames(100);
    EXPECT_DOUBLE_EQ(lava->y(), 803);
}

TEST_F(LavaTest, FirstRiseBelow600PromptsOncePerPlayer) {
    begin();
    lava->setY(602);
    Lava::addedDisplaySpeed = -1;
    // Two frames bring 602 to exactly 600, which doesn't count as below; the third reaches 599 and
    // prompts.
    frames(2);
    EXPECT_EQ(services.count("showPromptPanel"), 0);
    frames(1);
    EXPECT_EQ(services.count("showPromptPanel"), 1);
    EXPECT_TRUE(Global::gameStats->firstShowLava);
    frames(10);
    EXPECT_EQ(services.count("showPromptPanel"), 1);
}

TEST_F(LavaTest, ContactKillsBouncesOrIsIgnored) {
    auto knight = vh::make<FakeKnight>();
    lava->setY(590);
    touchFrom(knight);
    EXPECT_EQ(knight->lavaDeaths, 1);

    knight->invincible = true;
    touchFrom(knight);
    EXPECT_EQ(knight->bounces, 1);
    // Each flag is tried alone, so either one is shown to suppress the bounce by itself.
    knight->jumpTween = true;
    touchFrom(knight);
    knight->jumpTween = false;
    knight->reliving = true;
    touchFrom(knight);
    EXPECT_EQ(knight->bounces, 1);

    knight->reliving = false;
    // At 600 a touch does nothing, though at 590 it did: the lava must have risen above that
    // height.
    lava->setY(600);
    touchFrom(knight);
    EXPECT_EQ(knight->bounces, 1);
    EXPECT_EQ(knight->lavaDeaths, 1);

    // Anything but the knight (an explosion, a monster) is ignored.
    lava->setY(590);
    knight->invincible = false;
    touchFrom(vh::make<vh::Sprite>());
    EXPECT_EQ(knight->lavaDeaths, 1);
}

TEST_F(LavaTest, SinksAfterStopAndMovesAgainOnResume) {
    begin();
    lava->setY(560);
    Lava::stopMe();
    frames(1);
    EXPECT_DOUBLE_EQ(lava->y(), 570);
    frames(200);
    // Sinking ends with the first step past SUNK_Y, so the overshoot is at most one step.
    EXPECT_GT(lava->y(), Lava::SUNK_Y);
    EXPECT_LE(lava->y(), Lava::SUNK_Y + Lava::SINK_SPEED);
    EXPECT_FALSE(lava->running());
    const double sunk = lava->y();

    // Resuming puts the shared speed back in charge. With 0 the lava runs but stays put, which
    // separates the running state from the movement.
    Lava::addedDisplaySpeed = 0;
    Lava::resumeMe();
    frames(3);
    EXPECT_DOUBLE_EQ(lava->y(), sunk);
    EXPECT_TRUE(lava->running());
    Lava::addedDisplaySpeed = -2;
    frames(1);
    EXPECT_DOUBLE_EQ(lava->y(), sunk - 2);

    // Unlike stopMe, this call freezes the lava where it is and doesn't sink it.
    Lava::stopMeOnDie();
    frames(3);
    EXPECT_DOUBLE_EQ(lava->y(), sunk - 2);
}

TEST_F(LavaTest, StopLevelSinksItOnce) {
    begin();
    send("stopLevel");
    frames(1);
    EXPECT_DOUBLE_EQ(lava->y(), 810);
    EXPECT_TRUE(lava->sinking());
}

}  // namespace
}  // namespace varnholt::test
