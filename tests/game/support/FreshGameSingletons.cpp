#include <gtest/gtest.h>

#include "game/display/framer/FrameMaster.h"
#include "game/utils/StringAnimation.h"

namespace {

// Every test of the game starts without the game's scheduler and text animator, as a fresh
// process does: an earlier test may have left the scheduler in a mode (it then hears every
// stage's frames beside a test's own scheduler and moves that mode's tweens twice a frame),
// or the animator's timer running on the shared clock (it then fires the ticks it missed
// into the next test's virtual time).
class FreshGameSingletons : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        varnholt::FrameMaster::releaseInstance();
        varnholt::StringAnimation::instance().dispose();
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameSingletons);
    return true;
}();

}  // namespace
