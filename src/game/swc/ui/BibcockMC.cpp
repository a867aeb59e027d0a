/*
 * Picks the boss picture by frame number; without a drawn bossMC part, nothing changes.
 */
#include "game/swc/ui/BibcockMC.h"

#include "game/ui/ScreenParts.h"

namespace varnholt {

void BibcockMC::onSymbolBuilt() { bossMC_ = ScreenParts::find<vh::TimelineClip>(*this, "BibcockMC", "bossMC"); }

void BibcockMC::showBoss(int n) {
    if (bossMC_) bossMC_->stopAt(n);
}

}  // namespace varnholt
