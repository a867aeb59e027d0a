/*
 * Shows the achievement table on the rows drawn in the panel. Building the panel finds the row
 * container and the home button, loads the table and fills the rows by index, so the order of the
 * container's children decides which record each row shows. The home button asks the shell to
 * remove the panel.
 */
#include "game/swc/ui/achievement/AchievementPanelParent.h"

#include "game/Varnholt.h"
#include "game/interfaceUtils/achievements/AchievementsManager.h"
#include "game/swc/ui/achievement/AchievementItemParent.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "AchievementPanel";
}

AchievementPanelParent::~AchievementPanelParent() { dispose(); }

void AchievementPanelParent::onSymbolBuilt() {
    achievementItemContainer_ = ScreenParts::find<vh::DisplayObjectContainer>(*this, NAME, "achievementItemContainer");
    homeBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "homeBtn");
    if (homeBtn_) homeBtn_->addEventListener(vh::PointerEvent::CLICK, this, &AchievementPanelParent::onHome);
    // Loading comes first because updateContent reads the manager's shared list.
    AchievementsManager::load();
    updateContent();
}

AchievementItemParent* AchievementPanelParent::row(int i) const {
    // The bounds are checked before the child is fetched, so a table longer than the container
    // gives null for the surplus records.
    if (!achievementItemContainer_ || i < 0 || i >= achievementItemContainer_->numChildren()) return nullptr;
    return dynamic_cast<AchievementItemParent*>(achievementItemContainer_->getChildAt(i).get());
}

void AchievementPanelParent::updateContent() {
    const auto& list = AchievementsManager::achievementsList;
    // The size is made signed before 1 is taken off: an empty table starts at -1 and the loop does
    // not run.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (auto* item = row(i)) item->update(list[i].get());
}

void AchievementPanelParent::onHome(vh::Event&) {
    if (auto* shell = Varnholt::instance()) shell->removePanel(Varnholt::PANEL_ACHIEVEMENT);
}

void AchievementPanelParent::dispose() {
    if (homeBtn_) homeBtn_->removeEventListener(vh::PointerEvent::CLICK, this, &AchievementPanelParent::onHome);
}

}  // namespace varnholt
