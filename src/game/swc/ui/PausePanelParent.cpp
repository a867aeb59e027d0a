#include "game/swc/ui/PausePanelParent.h"

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/connectivity/GameStats.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/management/FPI.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"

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
    MissionsManager::load();
    if (Global::gameStats) Global::gameStats->save();
}

void PausePanelParent::onClick(vh::Event& e) {
    const bool toContinue = ScreenParts::hit(e, continueBtn_.get());
    const bool toRestart = ScreenParts::hit(e, restartBtn_.get());
    const bool toHome = ScreenParts::hit(e, homeBtn_.get());
    if (!toContinue && !toRestart && !toHome) return;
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
