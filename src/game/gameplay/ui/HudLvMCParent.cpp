/*
 * Shows lives as the horizontal scale of a mask inside the current frame's art, with each update
 * going through reset first so that frame, mask and maximum match the stored armour level.
 */
#include "game/gameplay/ui/HudLvMCParent.h"

#include <algorithm>

#include "game/Global.h"
#include "game/management/StatsTable.h"
#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

namespace {
// Null for a null object, a non-container or too few children, so nested calls end in null.
vh::Ref<vh::DisplayObject> childAt(const vh::Ref<vh::DisplayObject>& object, int index) {
    auto* container = dynamic_cast<vh::DisplayObjectContainer*>(object.get());
    return container && index < container->numChildren() ? container->getChildAt(index) : nullptr;
}
}  // namespace

void HudLvMCParent::onSymbolBuilt() {
    stop();
    reset();
}

void HudLvMCParent::findMask() {
    mask_ = numChildren() > 0 ? childAt(childAt(getChildAt(0), 1), 2) : nullptr;
}

void HudLvMCParent::reset() {
    const int last = static_cast<int>(StatsTable::armor.size()) - 1;
    const int level = std::clamp(Global::gameStats ? Global::gameStats->armor : 0, 0, last);
    maxNum = std::max(1, static_cast<int>(StatsTable::armor[level].val));
    // The mask belongs to one frame's art, so a new frame needs a new search.
    if (currentFrame() != level + 1 || !mask_) {
        stopAt(level + 1);
        findMask();
    }
}

void HudLvMCParent::updateBlood(int lives) {
    reset();
    // With 2 lives of 4 the scale is 0.5.
    if (mask_) mask_->setScaleX(static_cast<double>(lives) / maxNum);
}

double HudLvMCParent::fill() const { return mask_ ? mask_->scaleX() : 0; }

}  // namespace varnholt
