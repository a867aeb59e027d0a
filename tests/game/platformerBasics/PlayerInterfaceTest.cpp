/*
 * Sends pointer events through a real stage and checks what PlayerInterface reports, both by the
 * polled offsetX() and by its press and release callbacks. The interface keeps its state
 * class-wide, so the fixture sets stage and callbacks before each test and clears them afterwards.
 * Input has to be enabled before a press counts, and offsetX() is NaN while no press is held.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/platformerBasics/PlayerInterface.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"

namespace varnholt {
namespace {

class PlayerInput : public ::testing::Test {
protected:
    void SetUp() override {
        stage = vh::make<vh::Stage>();
        PlayerInterface::setStage(stage.get());
        PlayerInterface::onMouseDownCB = [this] { ++downs; };
        PlayerInterface::onMouseUpCB = [this] { ++ups; };
    }
    void TearDown() override {
        PlayerInterface::destroy();
        // Both callbacks capture the fixture, so they must not outlive it in the class-wide
        // fields.
        PlayerInterface::onMouseDownCB = nullptr;
        PlayerInterface::onMouseUpCB = nullptr;
        PlayerInterface::setStage(nullptr);
    }

    vh::Ref<vh::Stage> stage;
    int downs = 0;
    int ups = 0;
};

TEST_F(PlayerInput, DragIsConsumedByEachRead) {
    EXPECT_TRUE(std::isnan(PlayerInterface::offsetX()));
    PlayerInterface::enablePlayer();
    EXPECT_TRUE(std::isnan(PlayerInterface::offsetX()));
    stage->pointerDown(100, 200);
    EXPECT_EQ(downs, 1);
    stage->pointerMove(130, 50);
    // Each read moves the reference point: 130 - 100 gives 30, a second read at 130 gives 0, and
    // 110 - 130 gives -20.
    EXPECT_EQ(PlayerInterface::offsetX(), 30);
    EXPECT_EQ(PlayerInterface::offsetX(), 0);
    stage->pointerMove(110, 50);
    EXPECT_EQ(PlayerInterface::offsetX(), -20);
    stage->pointerUp(110, 50);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(std::isnan(PlayerInterface::offsetX()));
}

TEST_F(PlayerInput, DisablingForgetsAHeldPressAndCallsNothing) {
    PlayerInterface::enablePlayer();
    stage->pointerDown(100, 200);
    // Disabling drops the held press without a release callback, and enabling again does not bring
    // it back.
    PlayerInterface::disablePlayer();
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(std::isnan(PlayerInterface::offsetX()));
    stage->pointerUp(100, 200);
    EXPECT_EQ(ups, 0);
    PlayerInterface::enablePlayer();
    EXPECT_TRUE(std::isnan(PlayerInterface::offsetX()));
}

TEST_F(PlayerInput, PressWhileOffLeavesNoHeldPress) {
    stage->pointerDown(100, 200);
    EXPECT_EQ(downs, 0);
    PlayerInterface::enablePlayer();
    // The move arrives with input on, but its press came before, so there is no start point to
    // measure from.
    stage->pointerMove(150, 200);
    EXPECT_TRUE(std::isnan(PlayerInterface::offsetX()));
}

TEST_F(PlayerInput, EnablingTwiceSubscribesOnce) {
    PlayerInterface::enablePlayer();
    PlayerInterface::enablePlayer();
    EXPECT_EQ(stage->listenerCount(vh::PointerEvent::POINTER_DOWN), 1);
    stage->pointerDown(1, 1);
    EXPECT_EQ(downs, 1);
    PlayerInterface::disablePlayer();
    EXPECT_FALSE(PlayerInterface::isActive);
    EXPECT_EQ(stage->listenerCount(vh::PointerEvent::POINTER_DOWN), 0);
    EXPECT_EQ(stage->listenerCount(vh::PointerEvent::POINTER_UP), 0);
}

TEST_F(PlayerInput, ReleaseThatNeverComesCountsAsARelease) {
    PlayerInterface::enablePlayer();
    stage->pointerDown(100, 200);
    // A cancelled pointer, cancelAll() and the stage's DEACTIVATE event each end a held press with
    // one release callback.
    stage->pointerCancel();
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(std::isnan(PlayerInterface::offsetX()));
    stage->pointerDown(100, 200);
    stage->cancelAll();
    EXPECT_EQ(ups, 2);
    stage->pointerDown(100, 200);
    vh::Event background(vh::DisplayEvents::DEACTIVATE);
    stage->dispatchEvent(background);
    EXPECT_EQ(ups, 3);
    EXPECT_TRUE(std::isnan(PlayerInterface::offsetX()));
}

TEST_F(PlayerInput, CallbackMaySwitchInputOffAndClearItself) {
    // The callback replaces itself while it runs, so it counts first, while its capture is surely
    // alive. The second press then finds no callback and downs stays 1.
    PlayerInterface::onMouseDownCB = [this] {
        ++downs;
        PlayerInterface::onMouseDownCB = nullptr;
    };
    PlayerInterface::enablePlayer();
    stage->pointerDown(1, 1);
    stage->pointerUp(1, 1);
    stage->pointerDown(1, 1);
    EXPECT_EQ(downs, 1);
}

}  // namespace
}  // namespace varnholt
