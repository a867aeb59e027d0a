#include <gtest/gtest.h>

#include "game/display/framer/FrameMaster.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "game/utils/StringAnimation.h"

namespace {

// Every test of the game starts from the game's class-wide state as a fresh process has it,
// whatever an earlier test left:
// - no game scheduler: one left in a mode hears every stage's frames beside a test's own
//   scheduler and moves that mode's tweens twice a frame;
// - no text animator: its timer left running on the shared clock fires the ticks it missed
//   into the next test's virtual time;
// - the run's input off, with no stage and no callbacks: input left on (a floor's zone change
//   switches it on) is carried onto the next test's stage, which then takes presses.
class FreshGameSingletons : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        varnholt::FrameMaster::releaseInstance();
        varnholt::StringAnimation::instance().dispose();
        varnholt::PlayerInterface::setStage(nullptr);
        varnholt::PlayerInterface::onMouseDownCB = nullptr;
        varnholt::PlayerInterface::onMouseUpCB = nullptr;
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameSingletons);
    return true;
}();

}  // namespace
