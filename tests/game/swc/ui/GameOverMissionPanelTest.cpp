#include <gtest/gtest.h>

#include <string>

#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/swc/ui/GameOverMissionPanelParent.h"
#include "game/support/MenuStage.h"

using namespace varnholt;
using namespace varnholt::test;

namespace {

using GameOverMission = MenuStage;

int occurrences(const std::string& text, const std::string& piece) {
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
    return n;
}

// Each chosen mission is one line of its description, which already carries the progress of a
// mission under way ("(1/75)"): the progress is shown once, and a finished mission says so.
TEST_F(GameOverMission, EachMissionLineShowsItsProgressOnce) {
    startReturning();
    shell->addPanel(Varnholt::PANEL_GAMEOVER_MISSION);
    auto* panel = screen<GameOverMissionPanelParent>(Varnholt::PANEL_GAMEOVER_MISSION);
    ASSERT_NE(panel, nullptr);
    const std::string list = textOf(*panel, "missionsTF");
    int lines = 0;
    for (const auto& m : MissionsManager::chosenMissions) {
        if (!m) continue;
        ++lines;
        const AchievementVO::Infos infos = m->infos();
        ASSERT_FALSE(infos.description.empty()) << m->title;
        EXPECT_EQ(occurrences(list, infos.description), 1) << list;
        if (m->achieved)
            EXPECT_NE(list.find(infos.description + "  完成！"), std::string::npos) << list;
        else if (infos.advancement.find('/') != std::string::npos)
            EXPECT_EQ(occurrences(list, infos.advancement), 1) << infos.advancement << " in\n" << list;
    }
    EXPECT_EQ(lines, 3);
}

}  // namespace
