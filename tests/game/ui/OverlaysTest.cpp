#include <gtest/gtest.h>

#include "game/ui/ActivateFinalWeaponUI.h"
#include "game/ui/AllClearedUI.h"
#include "game/support/RunEndStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct Overlays : RunEndStage {};

TEST_F(Overlays, AllClearedLeavesAtFrame80AndReportsTheKnightsDeath) {
    startReturning();
    FrameMaster::instance().setCurrentMode("playing");
    Global::gameplayCleared = false;
    shell->showAllClearedPanel();
    auto* overlay = top<AllClearedUI>();
    ASSERT_NE(overlay, nullptr);
    auto keep = overlay->self();
    frames(78);
    EXPECT_NE(overlay->parent(), nullptr);
    journal().clear();
    frames(2);
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_EQ(overlay->currentFrame(), 80);
    // The run controller ends the run 15 frames after the death.
    frames(14);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "pauseGameplay"), 0);
    frames(2);
    EXPECT_GE(std::count(journal().begin(), journal().end(), "pauseGameplay"), 1);
}

TEST_F(Overlays, FinalWeaponGivesTheWeaponAndWritesTheRecordWhenItsAnimationEnds) {
    startReturning();
    shell->showFinalWeapon();
    shell->showFinalWeapon();
    EXPECT_EQ(Global::gameStats->damage, 0);
    frames(99);
    EXPECT_NE(top<ActivateFinalWeaponUI>(), nullptr);
    frames(3);
    EXPECT_EQ(top<ActivateFinalWeaponUI>(), nullptr) << "both overlays leave";
    EXPECT_EQ(Global::gameStats->damage, 7);
    EXPECT_TRUE(Global::gameStats->finalWeaponShown);
    GameStats stored;
    stored.load();
    EXPECT_EQ(stored.damage, 7);
    EXPECT_TRUE(stored.finalWeaponShown);
}

}  // namespace
