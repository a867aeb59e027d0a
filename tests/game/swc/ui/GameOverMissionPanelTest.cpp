/*
 * Checks the mission rows of the game over screen, from the order in which they are filled to the
 * replacement of achieved missions. The chosen missions sit in the static slots of
 * MissionsManager, and the rows list them from the last slot to the first. An achieved mission
 * plays a chain of animations in its row, and near the end of it the slots and the row take new
 * missions. The tests change the slots before the panel opens, run frames, then compare rows with
 * slots.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/management/FPI.h"
#include "game/swc/ui/GameOverMissionPanelParent.h"
#include "game/swc/ui/task/MissionItemParent.h"
#include "game/swc/ui/task/TaskUpgradeItemParent.h"
#include "game/support/MenuStage.h"
#include "platform/timeline/TimelineClip.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

// Long enough for every completion chain: 1 frame, the stamp (to frame 10), 10 frames, the
// slide out (to frame 10) and the slide in (to frame 20).
constexpr int CHAIN_FRAMES = 60;

struct GameOverMission : MenuStage {
    // The callback runs after the game has started, when the slots are filled, and before the
    // panel is added, when the rows are built. Changes to the missions have to be made in that gap
    // for the rows to see them from the start.
    GameOverMissionPanelParent& open(std::function<void()> missions = [] {}) {
        startReturning();
        missions();
        shell->addPanel(Varnholt::PANEL_GAMEOVER_MISSION);
        auto* panel = screen<GameOverMissionPanelParent>(Varnholt::PANEL_GAMEOVER_MISSION);
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // The expected row order: empty slots are passed over, so entry i belongs to row i even when a
    // slot holds nothing. With slots {a, none, c} it gives c, a.
    static std::vector<vh::Ref<MissionVO>> lastSlotFirst() {
        std::vector<vh::Ref<MissionVO>> out;
        for (auto it = MissionsManager::chosenMissions.rbegin(); it != MissionsManager::chosenMissions.rend(); ++it)
            if (*it) out.push_back(*it);
        return out;
    }
    static vh::Ref<MissionVO> shown(const GameOverMissionPanelParent& panel, int row) {
        return panel.missionItem(row)->insideItem()->missionVO();
    }
    // Compares references, so it asks for this very mission object and not for one with the same
    // title.
    static bool isChosen(const vh::Ref<MissionVO>& m) {
        for (auto& c : MissionsManager::chosenMissions)
            if (c == m) return true;
        return false;
    }
    static int imageFrame(const GameOverMissionPanelParent& panel, int row) {
        return panel.missionItem(row)->insideItem()->getChild<vh::TimelineClip>("imageMC")->currentFrame();
    }
};

TEST_F(GameOverMission, RowsShowTheChosenMissionsLastSlotFirstWithoutSkipping) {
    auto& panel = open();
    auto missions = lastSlotFirst();
    ASSERT_EQ(missions.size(), 3u);
    // Starts below any expected position, so that the first row passes the same check as the
    // others.
    double lastY = -1;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(panel.missionItem(i), nullptr);
        EXPECT_EQ(shown(panel, i), missions[i]);
        EXPECT_GT(panel.missionItem(i)->y(), lastY) << "stacked top to bottom";
        lastY = panel.missionItem(i)->y();
        const auto& inside = *panel.missionItem(i)->insideItem();
        EXPECT_FALSE(inside.getChildByName("costBtn")->visible());
        EXPECT_FALSE(inside.getChildByName("skipCostTF")->visible());
        EXPECT_EQ(textOf(inside, "introTF"), FPI::getMissionInfo(*missions[i]).description);
    }
    // Missions under way do not animate and stay in their slots.
    const int restingIcon = imageFrame(panel, 0);
    frames(CHAIN_FRAMES);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown(panel, i), missions[i]);
        EXPECT_EQ(panel.missionItem(i)->currentFrame(), 1);
        EXPECT_EQ(imageFrame(panel, i), restingIcon);
    }
    EXPECT_EQ(lastSlotFirst(), missions);
}

// Two achieved missions finish side by side; each row takes a mission that no row shows,
// so the rows end showing exactly the chosen missions, none twice.
TEST_F(GameOverMission, AchievedMissionsAreReplacedByNewlyChosenOnesNeverTwice) {
    // Filled inside the callback and kept for the whole test, so the old missions can still be
    // compared after their slots have been given to others.
    std::vector<vh::Ref<MissionVO>> before;
    auto& panel = open([&] {
        before = lastSlotFirst();
        // With three filled slots, entries 0 and 2 are the last and the first slot, which leaves
        // the middle row as the one under way.
        before[0]->achieved = true;
        before[2]->achieved = true;
    });
    // 15 frames lie past the stamp but inside the 10 frames of waiting that follow it, so neither
    // the row nor the slot has changed yet.
    frames(CHAIN_FRAMES / 4);
    EXPECT_EQ(shown(panel, 0), before[0]) << "mid-chain the row still shows its mission";
    EXPECT_TRUE(isChosen(before[0])) << "and the mission is still in its slot";
    frames(CHAIN_FRAMES);

    EXPECT_FALSE(isChosen(before[0]));
    EXPECT_FALSE(isChosen(before[2]));
    EXPECT_EQ(shown(panel, 1), before[1]) << "the mission under way keeps its row";
    // Sets drop duplicates, so three titles in the rows' set prove that no mission is shown twice,
    // and equal sets prove that rows and slots agree whatever their order.
    std::set<std::string> inRows, inSlots;
    for (int i = 0; i < 3; ++i) {
        auto m = shown(panel, i);
        EXPECT_FALSE(m->achieved) << i;
        EXPECT_EQ(panel.missionItem(i)->currentFrame(), 1) << "slid back in and resting";
        inRows.insert(m->title);
    }
    for (auto& m : MissionsManager::chosenMissions) {
        ASSERT_NE(m, nullptr) << "the slots were refilled";
        inSlots.insert(m->title);
    }
    EXPECT_EQ(inRows.size(), 3u) << "no mission in two rows";
    EXPECT_EQ(inRows, inSlots);
}

// With two chosen missions, two rows; the replacement is the first of the refilled slots
// (last slot first) that neither row shows.
TEST_F(GameOverMission, FewerMissionsMakeFewerRowsAndTheReplacementSkipsOnlyShownOnes) {
    vh::Ref<MissionVO> won, kept;
    auto& panel = open([&] {
        // Emptying the middle slot leaves slot 2 for row 0 and slot 0 for row 1.
        MissionsManager::chosenMissions[1] = nullptr;
        won = MissionsManager::chosenMissions[2];
        kept = MissionsManager::chosenMissions[0];
        won->achieved = true;
    });
    EXPECT_EQ(shown(panel, 0), won);
    EXPECT_EQ(shown(panel, 1), kept);
    EXPECT_EQ(panel.missionItem(2), nullptr);
    frames(CHAIN_FRAMES);
    vh::Ref<MissionVO> expected;
    // Repeats the expected choice independently: from the last slot down, the first mission that
    // is neither the one kept in row 1 nor the one just won.
    for (auto it = MissionsManager::chosenMissions.rbegin(); it != MissionsManager::chosenMissions.rend() && !expected; ++it)
        if (*it && *it != kept && *it != won) expected = *it;
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(shown(panel, 0), expected);
    EXPECT_EQ(shown(panel, 1), kept);
    EXPECT_EQ(panel.missionItem(2), nullptr) << "a replacement makes no row";
}

// Closed mid-chain, the screen hears nothing more and the mission keeps its slot; the next
// such screen plays the whole completion again.
TEST_F(GameOverMission, ClosedMidChainLeavesTheMissionToPlayAgainNextTime) {
    vh::Ref<MissionVO> won;
    open([&] {
        won = lastSlotFirst()[1];
        won->achieved = true;
    });
    frames(5);  // the stamp under way
    // Five frames in, the stamp has not reached its frame 10, so the slot has not been given away.
    // The long run that follows would show any step of the chain that still fired after the
    // removal.
    shell->removePanel(Varnholt::PANEL_GAMEOVER_MISSION);
    frames(CHAIN_FRAMES);
    EXPECT_TRUE(isChosen(won));
    EXPECT_TRUE(won->achieved);

    shell->addPanel(Varnholt::PANEL_GAMEOVER_MISSION);
    auto* again = screen<GameOverMissionPanelParent>(Varnholt::PANEL_GAMEOVER_MISSION);
    ASSERT_NE(again, nullptr);
    // With the slots untouched the mission comes back in the same row, still achieved, which is
    // what sets the chain off again.
    EXPECT_EQ(shown(*again, 1), won);
    frames(CHAIN_FRAMES);
    EXPECT_FALSE(isChosen(won));
    EXPECT_NE(shown(*again, 1), won);
}

}  // namespace
