#include <gtest/gtest.h>

#include "game/swc/ui/DetailPanelParent.h"
#include "game/swc/ui/PausePanelParent.h"
#include "game/support/RunEndStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct Pause : RunEndStage {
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
    EXPECT_EQ(Saver::load("userData")->find("goldRecord")->asNumber(), 4321);
    Global::fpi->displayPausePanel();
    EXPECT_EQ(screen<PausePanelParent>(Varnholt::PANEL_GAMEPAUSE), p) << "no second pause screen";
}

TEST_F(Pause, ButtonsContinueRestartAndHome) {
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
        journal().clear();
        tapPart(part(*p, c.button));
        EXPECT_EQ(shell->panel(Varnholt::PANEL_GAMEPAUSE), nullptr);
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
    Global::gameStats->lastKilledBoss = 2;  // killed in the run being left
    tapPart(part(*p, "homeBtn"));
    EXPECT_EQ(Global::gameStats->bomb, 1);
    EXPECT_EQ(Global::gameStats->bossFeaturesGranted, 2);
    ASSERT_EQ(Global::gameStats->bonusSpawns.size(), 2u);
}

}  // namespace
