/*
 * Finds the potion picture and its lock among the drawn parts; the potion row then sets their
 * frames.
 */
#include "game/swc/ui/potion/PotionImgMCParent.h"

#include "game/ui/ScreenParts.h"

namespace varnholt {

void PotionImgMCParent::onSymbolBuilt() {
    potionImg_ = ScreenParts::find<vh::TimelineClip>(*this, "PotionImgMC", "potionImg");
    lockMC_ = ScreenParts::find<vh::TimelineClip>(*this, "PotionImgMC", "lockMC");
}

}  // namespace varnholt
