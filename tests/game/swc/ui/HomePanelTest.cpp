/*
 * Walks through the title screen as a player would: to the preparation screen and back, into
 * settings, achievements, help and about, and through the heart clock. Settings and achievements
 * open as panels over the title, about and help as its topmost child, while the start button
 * replaces the title altogether. The last test therefore also checks that the removed title is
 * released and that the running clock no longer reaches it.
 */
#include <gtest/gtest.h>

#include "game/swc/ui/DetailPanelParent.h"
#include "game/swc/ui/HomePanelParent.h"
#include "game/swc/ui/SettingPanelParent.h"
#include "game/swc/ui/achievement/AchievementPanelParent.h"
#include "game/support/MenuStage.h"
#include "game/ui/AboutPanel.h"
#include "game/ui/HelpContentMC.h"
#include "game/ui/PhysicalPowerUI.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Title = MenuStage;

TEST_F(Title, LeadsToPreparationAndBack) {
    startReturning([](GameStats& s) { s.setCash(1234); });
    auto* home = screen<HomePanelParent>(Varnholt::PANEL_HOME);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(textOf(dynamic_cast<vh::DisplayObjectContainer&>(part(*home, "goldMC")), "goldTF"), "1234");
    tapPart(*home->startGameBtn());
    EXPECT_EQ(shell->panel(Varnholt::PANEL_HOME), nullptr);
    auto* detail = screen<DetailPanelParent>(Varnholt::PANEL_DETAIL);
    ASSERT_NE(detail, nullptr);
    tapPart(part(*detail, "homeBtn"));
    EXPECT_EQ(shell->panel(Varnholt::PANEL_DETAIL), nullptr);
    EXPECT_NE(screen<HomePanelParent>(Varnholt::PANEL_HOME), nullptr);
}

TEST_F(Title, AfterTheStoryTheStartButtonIsTheEndlessButton) {
    // A finished story swaps the drawn start button for another one that takes over its name, its
    // size and its place as the way on.
    startReturning([](GameStats& s) { s.infiniteMode = true; });
    auto* home = screen<HomePanelParent>(Varnholt::PANEL_HOME);
    ASSERT_NE(home, nullptr);
    auto* endless = home->startGameBtn().get();
    EXPECT_EQ(home->getChildIndex(endless), home->numChildren() - 1) << "added on top";
    EXPECT_NEAR(endless->scaleX(), 1, 0.01) << "it takes the drawn button's size, which it shares";
    EXPECT_EQ(home->getChildByName("startGameBtn").get(), endless) << "the drawn one is gone";
    tapPart(*endless);
    EXPECT_NE(screen<DetailPanelParent>(Varnholt::PANEL_DETAIL), nullptr);
}

TEST_F(Title, SettingsAchievementsHelpAndAbout) {
    startReturning();
    auto* home = screen<HomePanelParent>(Varnholt::PANEL_HOME);
    tapPart(part(*home, "settingBtn"));
    ASSERT_NE(screen<SettingPanelParent>(Varnholt::PANEL_SETTING), nullptr);
    tapPart(part(*screen<SettingPanelParent>(Varnholt::PANEL_SETTING), "closeBtn"));
    tapPart(part(*home, "achievementBtn"));
    ASSERT_NE(screen<AchievementPanelParent>(Varnholt::PANEL_ACHIEVEMENT), nullptr);
    tapPart(part(*screen<AchievementPanelParent>(Varnholt::PANEL_ACHIEVEMENT), "homeBtn"));
    // The same pointer as at the start, so the title was covered by the two panels and not
    // rebuilt.
    EXPECT_EQ(screen<HomePanelParent>(Varnholt::PANEL_HOME), home) << "the title stays under both";

    tapPart(part(*home, "aboutBtn"));
    // Held by a counted reference, so its parent can still be asked for after the tap has taken it
    // off.
    auto about = home->getChildAt(home->numChildren() - 1);
    ASSERT_NE(dynamic_cast<AboutPanel*>(about.get()), nullptr);
    tap(700, 450);  // anywhere on it
    EXPECT_EQ(about->parent(), nullptr);

    tapPart(part(*home, "helpBtn"));
    auto* help = dynamic_cast<HelpContentMC*>(home->getChildAt(home->numChildren() - 1).get());
    ASSERT_NE(help, nullptr);
    // Help has three steps: the back button is hidden on the first, and on the last the close
    // button takes the place of the next button.
    EXPECT_FALSE(part(*help, "closeBtn").visible());
    EXPECT_FALSE(part(*help, "preStepBtn").visible());
    tapPart(part(*help, "nxtStepBtn"));
    EXPECT_EQ(help->step(), 2);
    EXPECT_TRUE(part(*help, "preStepBtn").visible());
    tapPart(part(*help, "nxtStepBtn"));
    EXPECT_EQ(help->step(), 3);
    EXPECT_EQ(help->currentLabel(), "step3");
    EXPECT_TRUE(part(*help, "closeBtn").visible());
    EXPECT_FALSE(part(*help, "nxtStepBtn").visible());
    tapPart(part(*help, "preStepBtn"));
    EXPECT_FALSE(part(*help, "closeBtn").visible()) << "back at step 2 the close button hides again";
    tapPart(part(*help, "nxtStepBtn"));
    // Taken while help is still open, since the plain pointer must not be used once the close
    // button has released it.
    std::weak_ptr<vh::DisplayObject> weak = help->self();
    tapPart(part(*help, "closeBtn"));
    EXPECT_TRUE(weak.expired());
}

TEST_F(Title, HeartClockUpdatesTheOpenScreensAndNothingAfterTheyGo) {
    startReturning([](GameStats& s) { s.setCurPhysicalPower(3); });
    frame();
    auto* home = screen<HomePanelParent>(Varnholt::PANEL_HOME);
    auto& hearts = dynamic_cast<vh::DisplayObjectContainer&>(part(*home, "physicalPower"));
    seconds(2);
    // Worked out from the shell's own waiting time, so the check holds however many seconds the
    // clock has counted by now.
    EXPECT_EQ(textOf(hearts, "nxtPhysicalTimerTF"), PhysicalPowerUI::timeText(600 - shell->waitTime));
    // A weak reference does not keep the title alive, so it expires once the last owner has let
    // go.
    std::weak_ptr<vh::DisplayObject> weak = home->self();
    tapPart(*home->startGameBtn());
    // The release is checked only after two more frames.
    frames(2);
    EXPECT_TRUE(weak.expired()) << "the removed title is released";
    // Cash, hearts and clock all change after the title has gone. There is nothing to compare: the
    // test passes if none of the updates touches the released screen.
    Global::gameStats->setCash(99);
    Global::gameStats->setCurPhysicalPower(1);
    seconds(3);
    frames(3);
}

}  // namespace
