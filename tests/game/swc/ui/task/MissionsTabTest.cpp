/*
 * Drives the task tab of the detail panel through taps and counted frames and compares its rows
 * with the missions held in MissionsManager. The fixture opens the tab on a started game and reads
 * missions, texts and visibility back out of the rows. The tests cover paid skips, missions
 * already due when the tab opens, leaving the tab halfway through a finish, and the final mission,
 * which cannot be bought. Chosen missions and player stats are static state shared with the game
 * code, so the tests change them directly and look there for results.
 */
#include <gtest/gtest.h>

#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/swc/ui/DetailPanelParent.h"
#include "game/swc/ui/task/MissionItemParent.h"
#include "game/swc/ui/task/TaskContentPanelParent.h"
#include "game/swc/ui/task/TaskUpgradeItemParent.h"
#include "game/support/MenuStage.h"
#include "platform/display/TextField.h"
#include "platform/timeline/TimelineClip.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

struct MissionsTab : MenuStage {
    DetailPanelParent* panel = nullptr;

    // Starts the game with the stats change applied, runs the missions callback, then opens the
    // panel and taps the task tab. The order matters: the callback needs the chosen list that the
    // start has filled, and its edits must be in place before the tab shows its rows.
    TaskContentPanelParent& open(std::function<void(GameStats&)> change = [](GameStats&) {},
                                 std::function<void()> missions = [] {}) {
        startReturning(std::move(change));
        missions();
        shell->addPanel(Varnholt::PANEL_DETAIL);
        panel = screen<DetailPanelParent>(Varnholt::PANEL_DETAIL);
        EXPECT_NE(panel, nullptr);
        tapPart(*panel->tab(DetailPanelParent::TAB_TASK));
        auto* tab = dynamic_cast<TaskContentPanelParent*>(panel->content().get());
        EXPECT_NE(tab, nullptr);
        return *tab;
    }
    static vh::Ref<MissionVO> shown(const TaskContentPanelParent& tab, int row) {
        return tab.missionItem(row)->insideItem()->missionVO();
    }
    static std::string text(const TaskContentPanelParent& tab, int row, const char* part) {
        return textOf(*tab.missionItem(row)->insideItem(), part);
    }
    static bool visible(const TaskContentPanelParent& tab, int row, const char* part) {
        return tab.missionItem(row)->insideItem()->getChildByName(part)->visible();
    }
    // Lists the chosen missions in row order, which is the slots read backwards: with three slots,
    // row 0 shows slot 2 and row 2 shows slot 0. Empty slots are left out, so indexes match rows
    // while every slot is filled.
    static std::vector<vh::Ref<MissionVO>> chosen() {
        std::vector<vh::Ref<MissionVO>> out;
        for (auto it = MissionsManager::chosenMissions.rbegin(); it != MissionsManager::chosenMissions.rend(); ++it)
            if (*it) out.push_back(*it);
        return out;
    }
    static bool isChosen(const std::string& title) {
        for (auto& m : MissionsManager::chosenMissions)
            if (m && m->title == title) return true;
        return false;
    }
};

TEST_F(MissionsTab, RowsShowTheChosenMissionsWithRewardAndSkipPrice) {
    auto& tab = open();
    auto missions = chosen();
    ASSERT_EQ(missions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown(tab, i), missions[i]) << "last slot first";
        EXPECT_EQ(text(tab, i, "costTF"), std::to_string(missions[i]->reward));
        EXPECT_EQ(text(tab, i, "skipCostTF"), std::to_string(missions[i]->reward * 3));
        EXPECT_TRUE(tab.pressable(i));
    }
    // The display's own texts: reward, skip price, progress with grouped digits.
    auto m = missions[0];
    m->reward = 1500;
    m->advancement = 1234;
    m->total = 5000;
    tab.missionItem(0)->insideItem()->updateVO(m);
    EXPECT_EQ(text(tab, 0, "costTF"), "1500");
    EXPECT_EQ(text(tab, 0, "skipCostTF"), "4500");
    EXPECT_EQ(text(tab, 0, "introTF"), m->description.value_or("") + " (1,234/5,000)");
    EXPECT_EQ(tab.progressText()->text(), std::to_string(MissionsManager::numberOfAccomplishedMissions()) + "/41");
}

TEST_F(MissionsTab, SkipCostsThreeTimesTheRewardAndIsWrittenAtOnce) {
    auto& tab = open();
    auto missions = chosen();
    // A reward of 250 makes each skip cost 750, so 749 is one short and 750 leaves exactly
    // nothing.
    for (auto& m : missions) m->reward = 250;
    Global::gameStats->setCash(749);
    for (int i = 0; i < 3; ++i) tapPart(*tab.missionItem(i));
    frames(60);
    EXPECT_EQ(Global::gameStats->cash(), 749);
    EXPECT_EQ(chosen(), missions) << "nothing skipped short of gold";

    Global::gameStats->setCash(750);
    // Read before the tap, since the skip itself raises this count by one.
    int done = MissionsManager::numberOfAccomplishedMissions();
    tapPart(*tab.missionItem(1));
    EXPECT_EQ(Global::gameStats->cash(), 0);
    // A fresh object loaded from the store shows what was written, apart from the live stats in
    // memory. It is read before another frame is run, so the write cannot wait for the animation.
    GameStats stored;
    stored.load();
    EXPECT_EQ(stored.cash(), 0) << "the skip writes the record";
    EXPECT_FALSE(tab.pressable(1)) << "busy while it finishes";
    // A second tap on the busy row must not start another skip; the later count of done + 1
    // confirms that one mission was accomplished.
    tapPart(*tab.missionItem(1));
    frames(60);
    EXPECT_TRUE(missions[1]->achieved);
    EXPECT_FALSE(isChosen(missions[1]->title));
    EXPECT_NE(shown(tab, 1), missions[1]) << "refilled";
    EXPECT_FALSE(shown(tab, 1)->achieved);
    EXPECT_TRUE(tab.pressable(1));
    EXPECT_EQ(tab.progressText()->text(), std::to_string(done + 1) + "/41");
    EXPECT_EQ(shown(tab, 0), missions[0]);
    EXPECT_EQ(shown(tab, 2), missions[2]);
}

TEST_F(MissionsTab, AchievedMissionFinishesOnOpeningWithoutPayment) {
    vh::Ref<MissionVO> won;
    // The mission is marked achieved after the start but before the tab exists, so opening the tab
    // has to finish it. Any charge would show against the cash of 5000.
    auto& tab = open([](GameStats& s) { s.setCash(5000); }, [&] {
        won = chosen()[2];
        won->achieved = true;
    });
    EXPECT_FALSE(tab.pressable(2));
    frames(60);
    EXPECT_EQ(Global::gameStats->cash(), 5000);
    EXPECT_FALSE(isChosen(won->title));
    EXPECT_NE(shown(tab, 2), won);
}

TEST_F(MissionsTab, FinishClosedMidwayIsCommittedAndEndsQuietly) {
    auto& tab = open([](GameStats& s) { s.setCash(1'000'000); });
    auto m = chosen()[0];
    tapPart(*tab.missionItem(0));
    frames(3);  // the stamp under way
    // Changing tabs takes the row away during its animation; the mission must still be completed
    // and its slot refilled.
    tapPart(*panel->tab(DetailPanelParent::TAB_EQUIPMENT));
    frames(80);
    EXPECT_TRUE(m->achieved);
    EXPECT_FALSE(isChosen(m->title));
    // The size counts empty slots too, so the loop also checks each slot for a mission.
    EXPECT_EQ(MissionsManager::chosenMissions.size(), 3u);
    for (auto& c : MissionsManager::chosenMissions) EXPECT_NE(c, nullptr) << "the slots were refilled";
    EXPECT_FALSE(MissionsManager::savePending()) << "stored at once";
}

TEST_F(MissionsTab, FinalMissionTakesNoPressAndFinishesOnOpeningWhenDue) {
    vh::Ref<MissionVO> final;
    auto& tab = open([](GameStats& s) { s.setCash(1'000'000); }, [&] {
        for (auto& g : MissionsManager::missionsList)
            if (g->title == TaskContentPanelParent::FINAL_MISSION) final = g;
        ASSERT_NE(final, nullptr);
        MissionsManager::chosenMissions[0] = final;  // shown in the third row
        // Zero progress keeps the mission from being due, so this first opening must leave it
        // unfinished.
        final->advancement = 0;
    });
    EXPECT_EQ(shown(tab, 2), final);
    EXPECT_FALSE(tab.pressable(2));
    EXPECT_FALSE(visible(tab, 2, "costBtn"));
    EXPECT_FALSE(visible(tab, 2, "skipCostTF"));
    EXPECT_TRUE(tab.pressable(0)) << "only the final mission's row is closed";
    // With a million in cash the price is no obstacle, so an unchanged balance shows that the row
    // itself refuses the tap.
    tapPart(*tab.missionItem(2));
    frames(60);
    EXPECT_EQ(Global::gameStats->cash(), 1'000'000);
    EXPECT_FALSE(final->achieved);

    // Reached its total (the weapon at its top) before this opening: it finishes now.
    tapPart(*panel->tab(DetailPanelParent::TAB_EQUIPMENT));
    // Progress is raised while another tab is open, so the finish has to come from opening the
    // task tab again. The checks below use the mission and not the earlier tab reference.
    final->advancement = final->total;
    tapPart(*panel->tab(DetailPanelParent::TAB_TASK));
    frames(60);
    EXPECT_TRUE(final->achieved);
    EXPECT_FALSE(isChosen(final->title));
}

// The callbacks count their calls, so a value of 1 shows that each ran exactly once within twelve
// frames. The closing animation ends on the CLOSED frame.
TEST_F(MissionsTab, MissionRowAnimationsCallBackAndRest) {
    auto& tab = open();
    auto row = tab.missionItem(0);
    int closed = 0, stamped = 0;
    row->imgMcShown([&] { ++stamped; });
    frames(12);
    EXPECT_EQ(stamped, 1);
    row->shown([&] { ++closed; });
    frames(12);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(row->currentFrame(), MissionItemParent::CLOSED);
    row->show();
    frames(12);
    EXPECT_EQ(row->currentFrame(), 1) << "an opening without callback rests on frame 1";
}

}  // namespace
