/*
 * Plays the overlays frame by frame and checks when each leaves and what follows: the end of the
 * run, the final weapon, or the registration. Timing is counted in stage frames, so the checks sit
 * closely before and after the expected moment. Where an overlay is inspected after its removal,
 * the test holds a reference to keep it alive.
 */
#include <gtest/gtest.h>

#include "game/ui/ActivateFinalWeaponUI.h"
#include "game/ui/AllClearedUI.h"
#include "game/ui/CinematicsUI.h"
#include "game/ui/LogoMC.h"
#include "game/ui/PanelRegister.h"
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
    // Emptied here so that a pauseGameplay entry found later must date from after this point.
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
    // The second call comes while the first overlay is still up. The damage must end at 7 and not
    // at 14, so two overlays still give one weapon.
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

// The drawn logo of an Android start waits on its last frame for the archive; the first
// start's drawn cinematic then plays at 15 frames per second to its frame 464, leaves, and
// the registration follows at full speed.
TEST_F(Overlays, LogoWaitsForTheArchiveThenTheCinematicPlaysToTheRegistration) {
    // The device facts must be set before start, because the opening logo depends on them.
    SystemUtil::DeviceFacts android;
    android.manufacturer = "Android Linux";
    SystemUtil::setDeviceFacts(android);
    // Holding back the reads keeps the archive from arriving, so the logo reaches its last frame
    // with nothing to hand over to.
    deliverReads = false;
    start();
    auto* logo = top<LogoMC>();
    ASSERT_NE(logo, nullptr);
    auto keepLogo = logo->self();
    EXPECT_EQ(stage->frameRate(), Varnholt::SLOW_FRAME_RATE);
    frames(LogoMC::LAST_FRAME + 10);
    EXPECT_EQ(logo->currentFrame(), LogoMC::LAST_FRAME) << "resting on its last frame";
    EXPECT_NE(logo->parent(), nullptr);
    EXPECT_EQ(top<CinematicsUI>(), nullptr);

    deliverReads = true;
    // The reads have to finish first; the next frame then lets the shell act on them.
    files->waitForReads();
    frame();
    EXPECT_EQ(logo->parent(), nullptr) << "the shell took the logo away";
    auto* cinematic = top<CinematicsUI>();
    ASSERT_NE(cinematic, nullptr);
    auto keep = cinematic->self();
    EXPECT_EQ(stage->frameRate(), Varnholt::SLOW_FRAME_RATE);
    int shown = 0;
    // The bound ends the loop even if the cinematic stays up, so the test fails instead of
    // hanging.
    while (cinematic->parent() && shown < CinematicsUI::LAST_FRAME + 10) {
        EXPECT_EQ(top<PanelRegister>(), nullptr);
        frame();
        ++shown;
    }
    EXPECT_EQ(cinematic->parent(), nullptr);
    EXPECT_EQ(cinematic->currentFrame(), CinematicsUI::LAST_FRAME);
    // Going from frame 1 to frame 464 takes 463 steps.
    EXPECT_EQ(shown, CinematicsUI::LAST_FRAME - 1) << "from its first frame to its last";
    EXPECT_EQ(stage->frameRate(), Varnholt::FRAME_RATE);
    EXPECT_NE(top<PanelRegister>(), nullptr);
}

}  // namespace
