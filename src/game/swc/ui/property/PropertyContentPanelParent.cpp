/*
 * Attaches the list to the drawn row container with the window height as its limit, and passes
 * disposal on to it; the destructor disposes too.
 */
#include "game/swc/ui/property/PropertyContentPanelParent.h"

#include "game/swc/ui/equip/UpgradeList.h"

namespace varnholt {

PropertyContentPanelParent::~PropertyContentPanelParent() { dispose(); }

void PropertyContentPanelParent::onSymbolBuilt() { list_ = UpgradeList::attach(*this, "PropertyContentPanel", "propertyItemContainer", VIEWPORT_HEIGHT); }

void PropertyContentPanelParent::dispose() {
    if (list_) list_->dispose();
}

const vh::Ref<ScrollManager>& PropertyContentPanelParent::scrollManager() const { return list_->scrollManager; }

}  // namespace varnholt
