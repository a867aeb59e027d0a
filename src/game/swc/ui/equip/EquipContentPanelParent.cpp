/*
 * Hands the tab's drawn rows to an UpgradeList, which masks and scrolls them, and passes disposal
 * on to it.
 */
#include "game/swc/ui/equip/EquipContentPanelParent.h"

#include "game/swc/ui/equip/UpgradeList.h"

namespace varnholt {

EquipContentPanelParent::~EquipContentPanelParent() { dispose(); }

void EquipContentPanelParent::onSymbolBuilt() { list_ = UpgradeList::attach(*this, "EquipContentPanel", "itemContainer", VIEWPORT_HEIGHT); }

void EquipContentPanelParent::dispose() {
    // There is no list until the symbol is built.
    if (list_) list_->dispose();
}

const vh::Ref<ScrollManager>& EquipContentPanelParent::scrollManager() const { return list_->scrollManager; }

}  // namespace varnholt
