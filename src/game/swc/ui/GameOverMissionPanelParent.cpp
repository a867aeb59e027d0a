#include "game/swc/ui/GameOverMissionPanelParent.h"

#include <string>

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/management/FPI.h"
#include "game/swc/ui/GoldMCParent.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "GameOverMissionPanel";
}

GameOverMissionPanelParent::~GameOverMissionPanelParent() { dispose(); }

void GameOverMissionPanelParent::onSymbolBuilt() {
    continueBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "continueBtn");
    goldMC_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "goldMC");
    missionsTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "missionsTF");
    addEventListener(vh::PointerEvent::CLICK, this, &GameOverMissionPanelParent::onClick);
    MissionsManager::load();
    std::string list;
    const auto& slots = MissionsManager::chosenMissions;
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        if (!*it) continue;
        const AchievementVO::Infos infos = (*it)->infos();
        const std::string text = infos.description.empty() ? (*it)->title : infos.description;
        // The description of a mission under way already ends with its progress, "(a/t)".
        list += ((*it)->achieved ? "✔ " : "· ") + text + ((*it)->achieved ? "  完成！" : "") + "\n";
    }
    if (missionsTF_) missionsTF_->setText(list);
}

void GameOverMissionPanelParent::onClick(vh::Event& e) {
    if (!ScreenParts::hit(e, continueBtn_.get())) return;
    auto keep = self();
    if (Global::fpi) Global::fpi->goOnFail();
    if (Varnholt* shell = Varnholt::instance()) shell->removePanel(Varnholt::PANEL_GAMEOVER_MISSION);
}

void GameOverMissionPanelParent::dispose() {
    removeEventListener(vh::PointerEvent::CLICK, this, &GameOverMissionPanelParent::onClick);
    if (auto* gold = dynamic_cast<GoldMCParent*>(goldMC_.get())) gold->dispose();
}

}  // namespace varnholt
