/*
 * Shows the player's cash in a text field, written once at build time and then by a watch that
 * dispose or the destructor ends.
 */
#include "game/swc/ui/GoldMCParent.h"

#include "game/Global.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/TextField.h"
#include "platform/watch/PropertyWatcher.h"

namespace varnholt {

GoldMCParent::~GoldMCParent() { dispose(); }

void GoldMCParent::onSymbolBuilt() {
    goldTF_ = ScreenParts::find<vh::TextField>(*this, "GoldMC", "goldTF");
    // refresh uses both pointers unchecked, so it runs only past this test.
    if (!goldTF_ || !Global::gameStats) return;
    refresh();
    watch_ = vh::PropertyWatcher::watch(Global::gameStats, "cash", this, [this](double, double) { refresh(); });
}

void GoldMCParent::refresh() { goldTF_->setText(std::to_string(Global::gameStats->cash())); }

void GoldMCParent::dispose() {
    if (watch_) watch_->stop();
    watch_ = nullptr;
}

}  // namespace varnholt
