/*
 * Checks the achievement screen: which rows are covered, which icon each shows, and how a row
 * takes a record. One test goes through the whole panel and the manager's list, the other makes a
 * single row and hands it records directly. The icon's frame follows from the record's key, and
 * the cover from whether it is achieved.
 */
#include <gtest/gtest.h>

#include "game/interfaceUtils/achievements/AchievementVO.h"
#include "game/interfaceUtils/achievements/AchievementsManager.h"
#include "game/swc/ui/achievement/AchievementItemParent.h"
#include "game/swc/ui/achievement/AchievementPanelParent.h"
#include "game/support/MenuStage.h"
#include "platform/timeline/TimelineClip.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

using AchievementScreen = MenuStage;

TEST_F(AchievementScreen, FreshRecordCoversAllAndAWonOneShowsItsIcon) {
    startReturning();
    shell->addPanel(Varnholt::PANEL_ACHIEVEMENT);
    auto* panel = screen<AchievementPanelParent>(Varnholt::PANEL_ACHIEVEMENT);
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(panel->row(i), nullptr);
        EXPECT_TRUE(panel->row(i)->covered()) << i;
        // Row 0 shows icon frame 1 and row 5 frame 6, each with the name at the same index of
        // `achievementsList`.
        EXPECT_EQ(panel->row(i)->icon()->currentFrame(), i + 1);
        EXPECT_EQ(textOf(*panel->row(i), "nameTF"), *AchievementsManager::achievementsList[i]->name);
    }
    tapPart(part(*panel, "homeBtn"));
    EXPECT_EQ(shell->panel(Varnholt::PANEL_ACHIEVEMENT), nullptr);
    EXPECT_NE(shell->panel(Varnholt::PANEL_HOME), nullptr) << "the title screen is beneath";

    // Key "2" belongs to row 1. The panel was closed above, so it is added and looked up again.
    AchievementsManager::achievement("2");
    shell->addPanel(Varnholt::PANEL_ACHIEVEMENT);
    panel = screen<AchievementPanelParent>(Varnholt::PANEL_ACHIEVEMENT);
    EXPECT_FALSE(panel->row(1)->covered());
    EXPECT_EQ(panel->row(1)->icon()->currentFrame(), 2);
    EXPECT_TRUE(panel->row(0)->covered());
}

TEST_F(AchievementScreen, AKeyWithoutAnIconFrameLeavesTheIconAsDrawn) {
    startReturning();
    auto row = std::dynamic_pointer_cast<AchievementItemParent>(library.create("ui.AchievementItem"));
    ASSERT_NE(row, nullptr);
    // None of the keys below could lead to frame 3, so a change would show: reading "2x" as 2
    // would move the icon to frame 2.
    row->icon()->stopAt(3);
    for (const char* key : {"0", "7", "x", "", "2x"}) {
        auto record = AchievementVO::create("名字", std::string("说明"), 1, {}, std::string(key));
        record->achieved = true;
        row->update(record.get());
        EXPECT_EQ(row->icon()->currentFrame(), 3) << key;
    }
    EXPECT_FALSE(row->covered());
    EXPECT_EQ(textOf(*row, "discriptionTF"), "说明");
    row->update(nullptr);  // no record: the row stays
}

}  // namespace
