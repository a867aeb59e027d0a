/*
 * Swaps a row's price tag for a marker at the same place and depth.
 */
#include "game/swc/ui/equip/MaxBadge.h"

#include "game/SwcDefine.h"

namespace varnholt {

void MaxBadge::replaceTag(vh::DisplayObjectContainer& row, vh::DisplayObject* tag, vh::Ref<vh::DisplayObject>& badge) {
    if (!badge) badge = SwcDefine::create("ui.MaxBtn");
    if (!badge || !tag || tag->parent() != &row) return;
    badge->setX(tag->x());
    badge->setY(tag->y());
    // The index is read before the removal, while the tag still has one.
    const int at = row.getChildIndex(tag);
    row.removeChild(tag);
    row.addChildAt(badge, at);
}

}  // namespace varnholt
