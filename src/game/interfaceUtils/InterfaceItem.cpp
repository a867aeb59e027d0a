/*
 * Gives interface items their plain behaviour, changing just the visible flag, the prepared mark
 * or the parent, for subclasses to override.
 */
#include "game/interfaceUtils/InterfaceItem.h"

#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

InterfaceItem::InterfaceItem() { stop(); }

void InterfaceItem::destroy() {
    // An item without a parent is left as it is.
    if (auto* p = parent()) p->removeChild(this);
}

void InterfaceItem::hide() { setVisible(false); }

void InterfaceItem::init() { inited_ = true; }

void InterfaceItem::show(bool) { setVisible(true); }

std::optional<ItemField> InterfaceItem::publicField(std::string_view name) const {
    if (name == "group") return group;
    if (name == "locked") return locked;
    return std::nullopt;
}

}  // namespace varnholt
