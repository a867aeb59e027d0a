/*
 * Checks the pause screen: what is saved as it opens, where its buttons lead and how it lists the
 * missions. The tests open it with `pause`, which goes through the game's own `displayPausePanel`,
 * and then tap its parts. Effects on the run are read from the journal, the others from the
 * shell's panels and the stats.
 */
#include <gtest/gtest.h>

#include "game/swc/ui/DetailPanelParent.h"
#include "game/swc/ui/PausePanelParent.h"
#include "game/swc/ui/task/TaskUpgradeItemParent.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/support/RunEndStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct Pause : RunEndStage {
    // A test that has to prepare state calls `startReturning` first; the shell check then keeps
    // this from starting another game over it.
    PausePanelParent* pause() {
        if (!shell) startReturning();
        Global::fpi->displayPausePanel();
        return screen<PausePanelParent>(Varnholt::PANEL_GAMEPAUSE);
    }
};

TEST_F(Pause, OpeningSavesTheRecordEvenWhenNothingChanged) {
    startReturning();
    Global::gameStats->goldRecord = 4321;  // not saved by anything else
    auto* p = pause();
    ASSERT_NE(p, nullptr);
    // Read through the saver and not from `gameStats`, so it proves the write and not just the
    // value in memory.
    EXPECT_EQ(Saver::load("userData")->find("goldRecord")->asNumber(), 4321);
    Global::fpi->displayPausePanel();
    EXPECT_EQ(screen<PausePanelParent>(Varnholt::PANEL_GAMEPAUSE), p) << "no second pause screen";
}

TEST_F(Pause, ButtonsContinueRestartAndHome) {
    // `run` is the exact sequence of run calls the tap must cause: a restart clears the old run
    // before it begins a new session.
    struct Case { const char* button; std::vector<std::string> run; bool toShop; };
    const Case cases[] = {
        {"continueBtn", {"resumeGameplay"}, false},
        {"restartBtn", {"clearGameplay", "newSession"}, false},
        {"homeBtn", {"clearGameplay"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        stop();
        startReturning();
        FrameMaster::instance().setCurrentMode("playing");
        auto* p = pause();
        ASSERT_NE(p, nullptr);
        const int hearts = Global::gameStats->curPhysicalPower();
        // Emptied after the screen has opened, so that only what the tap causes is compared.
        journal().clear();
        tapPart(part(*p, c.button));
        EXPECT_EQ(shell->panel(Varnholt::PANEL_GAMEPAUSE), nullptr);
        // Other journal entries are left out and the order of these three is kept, since the lists
        // are compared element by element.
        std::vector<std::string> run;
        for (const auto& l : journal())
            if (l == "resumeGameplay" || l == "clearGameplay" || l == "newSession") run.push_back(l);
        EXPECT_EQ(run, c.run);
        EXPECT_EQ(screen<DetailPanelParent>(Varnholt::PANEL_DETAIL) != nullptr, c.toShop);
        EXPECT_EQ(Global::gameStats->curPhysicalPower(), hearts) << "no heart spent";
        EXPECT_EQ(shell->panel(Varnholt::PANEL_GAMEOVER), nullptr) << "no end-of-run chain";
    }
}

TEST_F(Pause, HomeAfterABossKillKeepsItsFeatures) {
    startReturning();
    auto* p = pause();
    // Set after the pause has opened, so the features checked below have to come from the tap on
    // home and not from the opening.
    Global::gameStats->lastKilledBoss = 2;  // killed in the run being left
    tapPart(part(*p, "homeBtn"));
    EXPECT_EQ(Global::gameStats->bomb, 1);
    EXPECT_EQ(Global::gameStats->bossFeaturesGranted, 2);
    ASSERT_EQ(Global::gameStats->bonusSpawns.size(), 2u);
}

}  // namespace

namespace {

TEST_F(Pause, MissionRowsAndTheStampOfACompletedMissionOncePerProcess) {
    startReturning();
    ASSERT_FALSE(MissionsManager::chosenMissions.empty());
    auto done = MissionsManager::chosenMissions[0];
    ASSERT_TRUE(done);
    // Achieved but not yet shown is the state in which a pause has a stamp to give.
    done->achieved = true;
    done->shown = false;
    auto rows = [&](PausePanelParent& p) {
        return &dynamic_cast<vh::DisplayObjectContainer&>(part(p, "missionItemContainer"));
    };
    auto* p = pause();
    ASSERT_NE(p, nullptr);
    int visible = 0, filled = 0;
    for (int i = 0; i < rows(*p)->numChildren(); ++i)
        if (rows(*p)->getChildAt(i)->visible()) ++visible;
    // A slot may be null, so the visible rows are compared with the filled slots and not with the
    // length of the list.
    for (const auto& m : MissionsManager::chosenMissions) filled += m != nullptr;
    EXPECT_EQ(visible, filled);
    EXPECT_TRUE(done->shown) << "stamped at the first pause";
    // The first slot is listed last.
    auto& last = *rows(*p)->getChildAt(filled - 1);
    // With three filled slots, for example, child 2 is the row of slot 0, which is `done`.
    auto& row = dynamic_cast<TaskUpgradeItemParent&>(last);
    EXPECT_EQ(row.missionVO(), done);
    tapPart(part(*p, "continueBtn"));
    // The continue took the first screen down, so the rows are looked up anew through `again`.
    auto* again = pause();
    ASSERT_NE(again, nullptr);
    auto& rowAgain = dynamic_cast<vh::DisplayObjectContainer&>(*rows(*again)->getChildAt(filled - 1));
    auto image = rowAgain.getChild<vh::TimelineClip>("imageMC");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->currentLabel(), "achieved") << "still stamped at a later pause";
}

}  // namespace
