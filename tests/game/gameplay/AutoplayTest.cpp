/*
 * Runs the automatic player through the end of a run, from the open debrief to the next session.
 * The fixture supplies the shell and its panels, while the test flips the shared `Global` flags to
 * mimic a run being played and then cleared. Each played frame lets the autoplay act before the
 * stage advances, and the outcome is read from the panels, the stored cash and the recorded calls.
 */
#include "game/gameplay/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/swc/ui/DetailPanelParent.h"
#include "game/swc/ui/GameOverPanelParent.h"
#include "game/swc/ui/PanelLotteryParent.h"
#include "game/support/RunEndStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

// The autoplay at a run's end, on the shell with the drawn run-end screens: the run is over
// and the debrief stands open with its wheel, as the end-of-run chain leaves it.
struct AutoplayRunEnd : RunEndStage {
    void TearDown() override {
        // The flag is static and would outlive the test; resetting it here also covers a test that
        // an ASSERT ends early.
        Global::inGameplay = false;
        RunEndStage::TearDown();
    }
    bool shows(const std::string& name) const {
        const auto names = shellChildren();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    void play(Autoplay& autoplay, int frameCount) {
        for (int i = 0; i < frameCount; ++i) {
            autoplay.step();
            runFrame();
        }
    }
};

TEST_F(AutoplayRunEnd, LeavesTheDebriefAsItsButtonDoesAndStartsTheNextRunFromThePreparationScreen) {
    startReturning();
    const int before = Global::gameStats->cash();
    FPI::distThisRun = 300;
    shell->addPanel(Varnholt::PANEL_GAMEOVER);
    frame();
    auto* debrief = screen<GameOverPanelParent>(Varnholt::PANEL_GAMEOVER);
    ASSERT_NE(debrief, nullptr);
    ASSERT_NE(debrief->lottery(), nullptr);
    ASSERT_TRUE(debrief->lottery()->stage()) << "the wheel is up";

    Autoplay autoplay(*stage);
    Global::inGameplay = true;
    // One step must see a run in progress before the cleared flag is raised, or there would be no
    // taken-up run to finish and record.
    Global::gameplayCleared = false;
    autoplay.step();  // the run is taken up
    Global::gameplayCleared = true;
    play(autoplay, Autoplay::NEXT_RUN_DELAY + 1);

    ASSERT_EQ(autoplay.records().size(), 1u);
    EXPECT_FALSE(shell->panel(Varnholt::PANEL_GAMEOVER)) << "the debrief went";
    EXPECT_FALSE(GameplayMain::inLotteryPanel) << "its wheel went with it";
    EXPECT_EQ(Global::gameStats->cash(), before + 300) << "the wheel's reward was credited as it left";
    // Loading into a separate GameStats shows that the reward reached the store, not just the live
    // object.
    GameStats stored;
    stored.load();
    EXPECT_EQ(stored.cash(), before + 300);
    EXPECT_NE(screen<DetailPanelParent>(Varnholt::PANEL_DETAIL), nullptr) << "the preparation screen opened";
    EXPECT_EQ(count("clearGameplay"), 1);
    EXPECT_EQ(count("newSession"), 0) << "the player reads the preparation screen a moment first";

    // The delay has to pass a second time: the first stretch of NEXT_RUN_DELAY + 1 frames closed
    // the debrief but started no session.
    Global::inGameplay = false;
    play(autoplay, Autoplay::NEXT_RUN_DELAY);
    EXPECT_EQ(count("newSession"), 1);
    EXPECT_FALSE(shell->panel(Varnholt::PANEL_DETAIL)) << "the start button's screen goes as the run starts";
    EXPECT_FALSE(shows("GameOverPanel"));
    EXPECT_FALSE(shows("GameOverMissionPanel"));
}

}  // namespace
