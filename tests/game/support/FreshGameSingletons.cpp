#include <gtest/gtest.h>

#include "game/display/framer/FrameMaster.h"

namespace {

// Every test of the game starts without the game's scheduler, as a fresh process does: an
// earlier test may have left it in a mode, and it then hears every stage's frames beside a
// test's own scheduler and moves that mode's tweens twice a frame.
class FreshGameSingletons : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        varnholt::FrameMaster::releaseInstance();
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameSingletons);
    return true;
}();

}  // namespace
