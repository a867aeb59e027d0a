/*
 * Drives the preparation screen through taps: its three tabs, the tutorial hand and the start
 * button. A test first starts a returning player's game, setting the stats it needs, then opens
 * the panel on the shell and reads the result from the panel, the shell's children, the global
 * stats or the store.
 */
#include <gtest/gtest.h>

#include "game/swc/ui/DetailPanelParent.h"
#include "game/support/MenuStage.h"
#include "platform/timeline/TimelineClip.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct Preparation : MenuStage {
    // Needs a started game, because the panel is added to the shell that the start creates.
    DetailPanelParent& open() {
        shell->addPanel(Varnholt::PANEL_DETAIL);
        auto* d = screen<DetailPanelParent>(Varnholt::PANEL_DETAIL);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // The hand is looked for among the shell's direct children, not inside the panel.
    bool handShown() const {
        for (int i = 0; i < shell->numChildren(); ++i)
            if (shell->getChildAt(i)->name() == "HandClickMC") return true;
        return false;
    }
};

TEST_F(Preparation, TabsSelectOneAtATime) {
    startReturning();
    auto& d = open();
    EXPECT_EQ(d.selectedTab(), DetailPanelParent::TAB_EQUIPMENT);
    // A tab rests on frame 2 when selected and on frame 1 otherwise, so {2, 1, 1} means that the
    // first is selected.
    auto frames = [&] {
        return std::vector<int>{d.tab(0)->currentFrame(), d.tab(1)->currentFrame(), d.tab(2)->currentFrame()};
    };
    EXPECT_EQ(frames(), (std::vector<int>{2, 1, 1}));
    tapPart(*d.tab(2));
    EXPECT_EQ(frames(), (std::vector<int>{1, 1, 2}));
    EXPECT_FALSE(stage->wantsHandCursorNow()) << "no hand over the selected tab";
    // The point lies 20 units in from the tab's top left corner, in stage coordinates.
    stage->pointerMove(d.tab(0)->getBounds(nullptr).x + 20, d.tab(0)->getBounds(nullptr).y + 20);
    EXPECT_TRUE(stage->wantsHandCursorNow());
    tapPart(*d.tab(1));
    EXPECT_EQ(d.selectedTab(), DetailPanelParent::TAB_PROPERTY);
    ASSERT_NE(d.content(), nullptr);
    EXPECT_EQ(d.content()->name(), "PropertyContentPanel");
}

TEST_F(Preparation, TutorialHandByGuideStep) {
    struct Case { int guideStep; int cash; bool hand; int guideAfter; };
    // The hand needs guide step 0 and at least 675 cash: 675 shows it and moves the step to 1, 674
    // leaves both alone, and at step 1 even 90000 brings no hand.
    for (Case c : {Case{0, 675, true, 1}, Case{0, 674, false, 0}, Case{0, 90000, true, 1}, Case{1, 90000, false, 1}}) {
        SCOPED_TRACE("guide " + std::to_string(c.guideStep) + " cash " + std::to_string(c.cash));
        stop();
        // A new store for each case keeps the guide step saved by the case before from being
        // loaded again; it must be in place before the game starts.
        Saver::useStore(std::make_unique<vh::MemoryStore>());
        startReturning([&](GameStats& s) {
            s.guideStep = c.guideStep;
            s.setCash(c.cash);
        });
        auto& d = open();
        EXPECT_EQ(handShown(), c.hand);
        EXPECT_EQ(Global::gameStats->guideStep, c.guideAfter);
        // Loaded afresh from the store, so this checks what was saved and not the stats in memory.
        GameStats stored;
        stored.load();
        EXPECT_EQ(stored.guideStep, c.guideAfter) << "saved";
        if (c.hand) {
            tapPart(*d.tab(0));  // the selected tab: nothing changes, but the hand goes
            EXPECT_FALSE(handShown());
            EXPECT_EQ(d.selectedTab(), DetailPanelParent::TAB_EQUIPMENT);
            EXPECT_EQ(d.tab(0)->currentFrame(), 2);
        }
    }
}

TEST_F(Preparation, StartWithAHeartStartsTheRun) {
    startReturning([](GameStats& s) { s.setCurPhysicalPower(1); });
    auto& d = open();
    tapPart(part(d, "settingBtn"));
    EXPECT_NE(shell->panel(Varnholt::PANEL_DETAIL), nullptr) << "the settings button does nothing here";
    tapPart(part(d, "startGameBtn"));
    EXPECT_EQ(shell->panel(Varnholt::PANEL_DETAIL), nullptr);
    EXPECT_EQ(count("newSession"), 1);
    EXPECT_EQ(Global::gameStats->curPhysicalPower(), 1) << "a run costs a heart only when the knight dies";
}

}  // namespace
