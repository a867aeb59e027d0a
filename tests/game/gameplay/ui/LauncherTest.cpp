/*
 * Drives the launch meter through simulated frames, pointer presses and events, and checks what
 * one press leaves behind: the stored launch percent, the mission calls, the picture and the
 * "launchChar" event. A run has two steps, since show() arms the meter and "beginLaunching" sets
 * it moving; a press counts only after both. The press arrives through the static handler
 * PlayerInterface::onMouseDownCB, so the tests also check who owns that handler when a meter
 * launches or ends early.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/RunFixture.h"

namespace varnholt {
namespace {

// Holds a reference to the shared Launcher and counts "launchChar" events, so a test can tell one
// launch from none or two.
struct Meter : test::RunFixture {
    vh::Ref<Launcher> meter;
    int launches = 0;
    vh::ListenerId launchListener = 0;

    void SetUp() override {
        RunFixture::SetUp();
        meter = Launcher::getInstance();
        launchListener = EvntMed::inst().addEventListener("launchChar", [this](vh::Event&) { ++launches; });
    }
    // The listener captures this fixture, so it goes first; the meter is released before the base
    // fixture takes its surroundings down.
    void TearDown() override {
        EvntMed::inst().removeListener(launchListener);
        meter.reset();
        RunFixture::TearDown();
    }
    void armAndStart() {
        meter->show();
        send("beginLaunching");
    }
    void press() {
        stage->pointerDown(400, 300);
        stage->pointerUp(400, 300);
    }
    // The cast and the lookup are not checked, so the bar must be a container with a child of that
    // name.
    double gauge() const {
        auto* bar = dynamic_cast<vh::DisplayObjectContainer*>(meter->bar.get());
        return bar->getChildByName("launchMeterGauge")->scaleY();
    }
    int picture() const { return meter->meme->getChild<vh::TimelineClip>("memes_symb")->currentFrame(); }
};

TEST_F(Meter, ThePressSetsTheLaunchPercentMissionsAndPicture) {
    // The stored value can differ from the reading at both ends: 0.93 becomes 1.05, a perfect
    // press, and 0.02 is raised to 0.1. The picture is drawn at random within a band, hence a
    // lowest and a highest frame.
    struct Case {
        double reading, stored;
        int lowest, highest;
        bool perfect;
    } cases[] = {{0.93, 1.05, 6, 8, true}, {0.9, 0.9, 6, 8, false}, {0.85, 0.85, 4, 5, false},
                 {0.8, 0.8, 3, 3, false}, {0.5, 0.5, 2, 2, false}, {0.1, 0.1, 1, 1, false}, {0.02, 0.1, 1, 1, false}};
    for (const Case& c : cases) {
        calls.clear();
        armAndStart();
        // Written straight into the meter with no frame run before the press, so the press reads
        // exactly this value.
        meter->percentThrow = c.reading;
        press();
        EXPECT_DOUBLE_EQ(Global::launchPercent, c.stored) << c.reading;
        EXPECT_GE(picture(), c.lowest) << c.reading;
        EXPECT_LE(picture(), c.highest) << c.reading;
        EXPECT_TRUE(meter->meme->visible());
        EXPECT_EQ(count("increment:launches_q1"), c.perfect ? 1 : 0) << c.reading;
        EXPECT_EQ(count("increment:launches_q2"), c.perfect ? 1 : 0) << c.reading;
        EXPECT_EQ(count("reset:launches_q1_2"), c.perfect ? 0 : 1) << c.reading;
        EXPECT_EQ(count("reset:launches_q2_5"), c.perfect ? 0 : 1) << c.reading;
        if (c.perfect) {
            EXPECT_EQ(gauge(), 1) << "a perfect press shows a full gauge";
        }
    }
    EXPECT_EQ(launches, 7);
}

// The second argument stands in for the random draw. For 0.85 the frames are 4 and 5 and the draw
// splits them at one half: 0.49 gives 4, 0.5 gives 5.
TEST_F(Meter, ThePictureTableDrawsAmongItsFrames) {
    EXPECT_EQ(Launcher::pictureFor(1.05, 0), 6);
    EXPECT_EQ(Launcher::pictureFor(1.05, 0.999), 8);
    EXPECT_EQ(Launcher::pictureFor(0.85, 0.5), 5);
    EXPECT_EQ(Launcher::pictureFor(0.85, 0.49), 4);
}

TEST_F(Meter, OnlyTheFirstPressLaunchesAndNotBeforeTheStart) {
    meter->show();
    press();
    EXPECT_EQ(launches, 0) << "armed, not started";
    send("beginLaunching");
    press();
    press();
    EXPECT_EQ(launches, 1);
    EXPECT_FALSE(PlayerInterface::onMouseDownCB);
}

// A meter ended while it waits for the press leaves no handler behind it: a later press
// launches nothing and reads nothing of the meter. A launched meter ends without touching a
// handler set after its launch.
TEST_F(Meter, AMeterEndedBeforeItsPressLeavesNoPressHandler) {
    armAndStart();
    ASSERT_TRUE(PlayerInterface::onMouseDownCB);
    // Both the fixture's reference and the static instance must go, or the meter would live on and
    // keep its handler.
    meter.reset();
    Launcher::instance.reset();
    EXPECT_FALSE(PlayerInterface::onMouseDownCB);
    press();
    EXPECT_EQ(launches, 0);

    meter = Launcher::getInstance();
    armAndStart();
    press();
    int later = 0;
    // Set after the launch, so it no longer belongs to the meter; the press further down must
    // still reach it.
    PlayerInterface::onMouseDownCB = [&later] { ++later; };
    meter.reset();
    Launcher::instance.reset();
    press();
    EXPECT_EQ(later, 1);
    // The handler is static but captures a local by reference, so it is cleared before that local
    // goes out of scope.
    PlayerInterface::onMouseDownCB = nullptr;
}

// One swing up takes 45 frames and the reading is the cube of the fraction done: after 22 frames
// (22/45)^3, about 0.117.
TEST_F(Meter, TheGaugeSwingsCubicallyOnlyWhilePlaying) {
    armAndStart();
    frames(22);
    EXPECT_NEAR(meter->percentThrow, std::pow(22.0 / 45, 3), 1e-9);
    EXPECT_NEAR(gauge(), meter->percentThrow, 1e-12);
    fm->setCurrentMode("paused");
    frames(10);
    EXPECT_NEAR(meter->percentThrow, std::pow(22.0 / 45, 3), 1e-9) << "frozen while paused";
    fm->setCurrentMode("playing");
    // 23 frames complete the 45 of the way up, as the 10 paused ones did not count; 10 more lead
    // back to 35/45, whose cube is about 0.47.
    frames(23 + 10);
    EXPECT_NEAR(meter->percentThrow, std::pow(35.0 / 45, 3), 1e-9) << "on its way back down";
}

TEST_F(Meter, ANewRunReArmsFromZeroAndHidingTakesThePictureAway) {
    armAndStart();
    frames(30);
    press();
    meter->show();
    EXPECT_EQ(meter->percentThrow, 0);
    EXPECT_FALSE(meter->meme->visible());
    frames(20);
    EXPECT_EQ(meter->percentThrow, 0) << "armed meters stand still until the start";
    send("beginLaunching");
    press();
    meter->hide();
    EXPECT_FALSE(meter->visible());
    EXPECT_TRUE(meter->meme->visible());
    // The picture outlives hide() for a while; after these frames it is gone and its clip is back
    // on frame 1.
    frames(40);
    EXPECT_FALSE(meter->meme->visible());
    EXPECT_EQ(picture(), 1);
}

}  // namespace
}  // namespace varnholt
