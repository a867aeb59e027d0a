/*
 * Shows how far the login streak has come and passes the collect click on to the shell. The covers
 * are set once, when the symbol is built, so a later change of the streak does not show in an open
 * pop-up.
 */
#include "game/ui/PanelLoginReward.h"

#include <algorithm>

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "PanelLoginReward";
}

PanelLoginReward::~PanelLoginReward() { dispose(); }

int PanelLoginReward::currentDay() {
    const int day = Global::gameStats ? Global::gameStats->continueLoginDays : 1;
    // Without a record the day is 1; a streak of 0 also gives 1, and one of 9 gives 7.
    return std::clamp(day, 1, DAYS);
}

void PanelLoginReward::onSymbolBuilt() {
    btnGetReward_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "btnGetReward");
    if (btnGetReward_) btnGetReward_->addEventListener(vh::PointerEvent::CLICK, this, &PanelLoginReward::onClick);
    const int today = currentDay();
    // Day 1 needs no cover, since today is at least 1. On day 3 the covers of 2 and 3 are hidden
    // and those of 4 to 7 show.
    for (int day = 2; day <= DAYS; ++day) {
        masks_[day] = ScreenParts::find<vh::DisplayObject>(*this, NAME, "mask" + std::to_string(day));
        if (masks_[day]) masks_[day]->setVisible(day > today);
    }
}

vh::DisplayObject* PanelLoginReward::cover(int day) const {
    return day >= 2 && day <= DAYS ? masks_[day].get() : nullptr;
}

void PanelLoginReward::onClick(vh::Event&) {
    auto keep = self();
    dispose();
    ScreenParts::detach(*this);
    // The shell pays the pending reward (and saves); a pop-up without a pending reward pays nothing.
    if (auto* shell = Varnholt::instance()) shell->collectLoginReward();
}

void PanelLoginReward::dispose() {
    if (btnGetReward_) btnGetReward_->removeEventListener(vh::PointerEvent::CLICK, this, &PanelLoginReward::onClick);
}

}  // namespace varnholt
