/*
 * Shows the stored glyph level as a still frame and scales a mask for the fill; without the mask,
 * setFill does nothing and fill() is 0.
 */
#include "game/gameplay/ui/ComboMCParent.h"

#include <algorithm>

#include "game/Global.h"

namespace varnholt {

void ComboMCParent::onSymbolBuilt() {
    showGlyphLevel(Global::gameStats ? Global::gameStats->glyph : 0);
    if (Global::gameStats)
        watch_ = vh::PropertyWatcher::watch(Global::gameStats, "glyph", this,
                                            [this](double, double level) { showGlyphLevel(level); });
}

// In a clip of 7 frames, level 3 stops at frame 4 and level 9 at frame 7.
void ComboMCParent::showGlyphLevel(double level) {
    // A damaged record never shows past the bar's frames.
    stopAt(std::clamp(static_cast<int>(level), 0, std::max(0, totalFrames() - 1)) + 1);
}

void ComboMCParent::setFill(double fill) {
    if (auto mask = getChildByName("_mask")) mask->setScaleX(fill);
}

double ComboMCParent::fill() const {
    auto mask = getChildByName("_mask");
    return mask ? mask->scaleX() : 0;
}

}  // namespace varnholt
