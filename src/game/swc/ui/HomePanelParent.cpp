/*
 * Looks up the title screen's named children once, then answers every click through one listener
 * on the panel itself: the click is compared with the stored button references and either opens a
 * shell panel or lays a symbol over this one. The references are filled in onSymbolBuilt, so
 * clicks depend on it having run. update and dispose pass the call on to the child displays that
 * were found.
 */
#include "game/swc/ui/HomePanelParent.h"

#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/Varnholt.h"
#include "game/swc/ui/GoldMCParent.h"
#include "game/ui/PhysicalPowerUI.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "HomePanel";
}

HomePanelParent::~HomePanelParent() { dispose(); }

void HomePanelParent::onSymbolBuilt() {
    startGameBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "startGameBtn");
    settingBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "settingBtn");
    achievementBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "achievementBtn");
    helpBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "helpBtn");
    aboutBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "aboutBtn");
    goldMC_ = ScreenParts::find<GoldMCParent>(*this, NAME, "goldMC");
    physicalPower_ = ScreenParts::find<PhysicalPowerUI>(*this, NAME, "physicalPower");
    addEventListener(vh::PointerEvent::CLICK, this, &HomePanelParent::onClick);

    if (Global::gameStats && Global::gameStats->infiniteMode && startGameBtn_) {
        // After the story the start button leads to the same preparation, in endless mode.
        if (auto endless = SwcDefine::create("ui.BtnInfinite")) {
            // The replacement takes over place, size and name, so a later lookup of "startGameBtn"
            // finds it where the old button stood.
            endless->setX(startGameBtn_->x());
            endless->setY(startGameBtn_->y());
            endless->setWidth(startGameBtn_->width());
            endless->setHeight(startGameBtn_->height());
            endless->setName("startGameBtn");
            removeChild(startGameBtn_.get());
            addChild(endless);
            // onClick compares against this reference, so it must follow the swap or presses on
            // the new button would go unanswered.
            startGameBtn_ = endless;
        }
    }
}

// No member keeps the overlay: it lives as a child of this panel, and each call creates another
// one.
void HomePanelParent::addOverlay(const char* symbol) {
    if (auto overlay = SwcDefine::create(symbol)) addChild(overlay);
}

void HomePanelParent::onClick(vh::Event& e) {
    auto* shell = Varnholt::instance();
    if (!shell) return;
    if (ScreenParts::hit(e, startGameBtn_.get())) {
        // removePanel may drop the last outside reference to this panel; the local one keeps it
        // alive until the handler returns.
        auto keep = self();
        shell->addPanel(Varnholt::PANEL_DETAIL);
        shell->removePanel(Varnholt::PANEL_HOME);
    } else if (ScreenParts::hit(e, settingBtn_.get())) {
        shell->addPanel(Varnholt::PANEL_SETTING);
    } else if (ScreenParts::hit(e, achievementBtn_.get())) {
        shell->addPanel(Varnholt::PANEL_ACHIEVEMENT);
    } else if (ScreenParts::hit(e, helpBtn_.get())) {
        addOverlay("ui.HelpContentMC");
    } else if (ScreenParts::hit(e, aboutBtn_.get())) {
        addOverlay("ui.AboutPanel");
    }
}

void HomePanelParent::update() {
    if (physicalPower_) physicalPower_->update();
}

// The destructor calls this again after an earlier call and the references are not cleared, so
// every step here has to stand being repeated.
void HomePanelParent::dispose() {
    removeEventListener(vh::PointerEvent::CLICK, this, &HomePanelParent::onClick);
    if (physicalPower_) physicalPower_->dispose();
    if (goldMC_) goldMC_->dispose();
}

}  // namespace varnholt
