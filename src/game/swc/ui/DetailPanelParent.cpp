/*
 * Runs a screen of three tabs. onSymbolBuilt finds the drawn parts, and the arrival on the stage
 * opens the equipment tab. From then on one click listener on the screen sorts the presses into
 * tab, home and start. selectTab swaps the content, which the factory both makes and disposes of
 * by name. dispose ends the listeners, the counters and the content, and the destructor runs it as
 * well.
 */
#include "game/swc/ui/DetailPanelParent.h"

#include "game/Global.h"
#include "game/ScreenFactory.h"
#include "game/SoundManager.h"
#include "game/Varnholt.h"
#include "game/management/FPI.h"
#include "game/swc/ui/GoldMCParent.h"
#include "game/swc/ui/character/CharacterMCParent.h"
#include "game/ui/PhysicalPowerUI.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "DetailPanel";
constexpr const char* SELECTED_LABEL = "selected";
constexpr std::array<const char*, 3> TAB_NAMES = {"bt_equipment", "bt_property", "bt_task"};
constexpr std::array<const char*, 3> CONTENTS = {"EquipContentPanel", "PropertyContentPanel", "TaskContentPanel"};
}  // namespace

DetailPanelParent::~DetailPanelParent() { dispose(); }

void DetailPanelParent::onSymbolBuilt() {
    for (int i = 0; i < 3; ++i) {
        tabs_[i] = ScreenParts::find<vh::TimelineClip>(*this, NAME, TAB_NAMES[i]);
        // The tab itself takes the press, whatever part of its drawing was hit.
        if (tabs_[i]) {
            tabs_[i]->setPointerChildren(false);
            tabs_[i]->setActsAsButton(true);
        }
    }
    settingBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "settingBtn");
    homeBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "homeBtn");
    startGameBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "startGameBtn");
    goldMC_ = ScreenParts::find<GoldMCParent>(*this, NAME, "goldMC");
    physicalPower_ = ScreenParts::find<PhysicalPowerUI>(*this, NAME, "physicalPower");
    addEventListener(vh::PointerEvent::CLICK, this, &DetailPanelParent::onClick);
    addEventListener(vh::DisplayEvents::ON_STAGE, this, &DetailPanelParent::onStage);
    SoundManager::addBGM("title");
}

void DetailPanelParent::onStage(vh::Event& e) {
    // The target check lets only the screen's own arrival count, not an event that reaches it from
    // a child.
    if (arrived_ || e.target() != this) return;
    arrived_ = true;
    removeEventListener(vh::DisplayEvents::ON_STAGE, this, &DetailPanelParent::onStage);
    selectTab(TAB_EQUIPMENT);
    GameStats* stats = Global::gameStats.get();
    // Moving guideStep to 1 and saving it keeps the hint from repeating. With 674 gold the step
    // stays 0, which leaves the hint for a later visit.
    if (stats && stats->guideStep == 0 && stats->cash() >= GUIDE_CASH) {
        if (auto* shell = Varnholt::instance()) shell->showHandClickMC(GUIDE_X, GUIDE_Y);
        stats->guideStep = 1;
        stats->save();
    }
}

bool DetailPanelParent::onSelectedTab(const vh::Event& e) const {
    // Climbs from the hit object through its parents and stops below the screen, so a press on a
    // part deep inside the open tab is found too.
    for (auto* o = dynamic_cast<const vh::DisplayObject*>(e.target()); o && o != this; o = o->parent()) {
        auto* clip = dynamic_cast<const vh::TimelineClip*>(o);
        if (clip && clip->currentFrameLabel() == SELECTED_LABEL) return true;
    }
    return false;
}

void DetailPanelParent::onClick(vh::Event& e) {
    auto* shell = Varnholt::instance();
    if (shell) shell->hideHandClickMC();
    // A press on the open tab ends here; otherwise selectTab would throw its content away and
    // build it again.
    if (onSelectedTab(e)) return;
    for (int i = 0; i < 3; ++i) {
        if (ScreenParts::hit(e, tabs_[i].get())) {
            selectTab(i);
            return;
        }
    }
    if (!shell) return;
    if (ScreenParts::hit(e, homeBtn_.get())) {
        // Holds a reference to the screen, since removePanel may release the last other one while
        // this handler is still running.
        auto keep = self();
        shell->addPanel(Varnholt::PANEL_HOME);
        shell->removePanel(Varnholt::PANEL_DETAIL);
    } else if (ScreenParts::hit(e, startGameBtn_.get())) {
        // Missing stats count as no hearts and lead to the prompt as well.
        if (Global::gameStats && Global::gameStats->curPhysicalPower() > 0) {
            auto keep = self();
            shell->removePanel(Varnholt::PANEL_DETAIL);
            if (Global::fpi) Global::fpi->startGame();
        } else {
            // The shop's buy does not start the run: the player presses start again.
            shell->alertPrompt(NO_HEARTS_TITLE, NO_HEARTS_TEXT, [](bool confirmed) {
                // The answer may come after onClick has returned, so the callback captures nothing
                // and asks for the shell again.
                if (confirmed && Varnholt::instance()) Varnholt::instance()->showPowerShop();
            });
        }
    }
}

void DetailPanelParent::selectTab(int tab) {
    if (tab < 0 || tab >= 3) return;
    selected_ = tab;
    for (int i = 0; i < 3; ++i) {
        if (!tabs_[i]) continue;
        tabs_[i]->stopAt(i == tab ? SELECTED : UN_SELECT);
        // The hand shows over the tabs a press would change.
        tabs_[i]->setActsAsButton(i != tab);
    }
    // The old content goes before the new one is made, so content_ is null if the factory has no
    // screen for this tab.
    dropContent();
    if (!ScreenFactory::has(CONTENTS[tab])) return;
    content_ = ScreenFactory::make(CONTENTS[tab]);
    contentTab_ = tab;
    if (content_) addChild(content_);
}

void DetailPanelParent::dropContent() {
    if (!content_) return;
    auto old = std::move(content_);
    // The name comes from contentTab_ and not from selected_, because selectTab has already moved
    // selected_ to the new tab by now.
    ScreenFactory::dispose(CONTENTS[contentTab_], *old);
    ScreenParts::detach(*old);
    contentTab_ = -1;
}

void DetailPanelParent::update() {
    if (physicalPower_) physicalPower_->update();
}

void DetailPanelParent::dispose() {
    removeEventListener(vh::PointerEvent::CLICK, this, &DetailPanelParent::onClick);
    removeEventListener(vh::DisplayEvents::ON_STAGE, this, &DetailPanelParent::onStage);
    if (physicalPower_) physicalPower_->dispose();
    if (auto knight = getChild<CharacterMCParent>("characterMC")) knight->dispose();
    if (goldMC_) goldMC_->dispose();
    dropContent();
}

}  // namespace varnholt
