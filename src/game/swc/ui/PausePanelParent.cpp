/*
 * Fills the pause screen as it is built, with the missions loaded first, then shown in the rows,
 * then the player record saved. One listener on the panel sorts clicks into the three buttons; a
 * choice first takes the panel down through the shell and then calls the matching method of
 * Global::fpi. Clicks elsewhere change nothing.
 */
#include "game/swc/ui/PausePanelParent.h"

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/connectivity/GameStats.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/management/FPI.h"
#include "game/swc/ui/task/TaskUpgradeItemParent.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"
#include "platform/timeline/TimelineClip.h"

#include <vector>

namespace varnholt {

namespace {
constexpr const char* NAME = "PausePanel";
}

PausePanelParent::~PausePanelParent() { dispose(); }

void PausePanelParent::onSymbolBuilt() {
    continueBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "continueBtn");
    restartBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "restartBtn");
    homeBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "homeBtn");
    addEventListener(vh::PointerEvent::CLICK, this, &PausePanelParent::onClick);
    // Must come before showMissions(), which reads the chosen missions.
    MissionsManager::load();
    showMissions();
    if (Global::gameStats) Global::gameStats->save();
}

void PausePanelParent::showMissions() {
    auto list = ScreenParts::find<vh::DisplayObjectContainer>(*this, NAME, "missionItemContainer");
    if (!list) return;
    std::vector<vh::Ref<MissionVO>> shownMissions;
    // Empty slots are left out, so the rows have no gaps: slots A, empty, C fill row 0 with C and
    // row 1 with A.
    for (auto it = MissionsManager::chosenMissions.rbegin(); it != MissionsManager::chosenMissions.rend(); ++it)
        if (*it) shownMissions.push_back(*it);
    for (int i = 0; i < list->numChildren(); ++i) {
        auto row = std::dynamic_pointer_cast<TaskUpgradeItemParent>(list->getChildAt(i));
        if (!row) continue;
        // Every row is reset first, and only those that receive a mission are made visible again
        // below.
        row->setVisible(false);
        row->setSkippable(false);
    }
    for (int i = static_cast<int>(shownMissions.size()) - 1; i >= 0; --i) {
        // Missions beyond the number of rows are passed over.
        auto row = i < list->numChildren() ? std::dynamic_pointer_cast<TaskUpgradeItemParent>(list->getChildAt(i)) : nullptr;
        if (!row) continue;
        const vh::Ref<MissionVO>& mission = shownMissions[static_cast<std::size_t>(i)];
        row->setVisible(true);
        row->updateVO(mission);
        if (!mission->achieved) continue;
        // A completed mission plays its stamp at the first pause of the process only.
        if (mission->shown) {
            if (auto image = row->getChild<vh::TimelineClip>("imageMC")) image->stopAt("achieved");
        } else {
            // The flag sits on the mission and not on this panel, so a panel built at the next
            // pause finds it set and goes straight to the "achieved" frame.
            mission->shown = true;
            row->shown(nullptr);
        }
    }
}

void PausePanelParent::onClick(vh::Event& e) {
    // All three tests are made before removePanel, while the panel and its buttons are still in
    // place.
    const bool toContinue = ScreenParts::hit(e, continueBtn_.get());
    const bool toRestart = ScreenParts::hit(e, restartBtn_.get());
    const bool toHome = ScreenParts::hit(e, homeBtn_.get());
    if (!toContinue && !toRestart && !toHome) return;
    // Keeps the panel alive through its own removal, which may drop the last outside reference.
    auto keep = self();
    if (Varnholt* shell = Varnholt::instance()) shell->removePanel(Varnholt::PANEL_GAMEPAUSE);
    FPI* fpi = Global::fpi.get();
    if (!fpi) return;
    if (toContinue)
        fpi->resumeGame0();
    else if (toRestart)
        fpi->resetGameplay();
    else
        fpi->gotoShop();
}

void PausePanelParent::dispose() { removeEventListener(vh::PointerEvent::CLICK, this, &PausePanelParent::onClick); }

}  // namespace varnholt
