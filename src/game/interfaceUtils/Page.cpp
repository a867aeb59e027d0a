/*
 * Guards showing and hiding with the shown flag, so repeated calls do nothing, and runs the
 * callbacks that init resolves or a setter supplies.
 */
#include "game/interfaceUtils/Page.h"

#include "game/interfaceUtils/FrontMethods.h"
#include "game/interfaceUtils/InterfaceMain.h"

namespace varnholt {

void Page::init() {
    InterfaceItem::init();
    // A name that is not found still replaces a callback set earlier, with an empty one.
    if (fctS2 != NO_GROUP) fctShow_ = FrontMethods::resolve(fctS2, "fctS2");
    if (fctH2 != NO_GROUP) fctHide_ = FrontMethods::resolve(fctH2, "fctH2");
}

void Page::show(bool) {
    if (shown) return;
    hideOtherPageOfGroup();
    setVisible(true);
    // The callback may hide or end the page; keep it alive and keep our own copy.
    auto keep = self();
    if (auto fn = fctShow_) fn(*this);
    // Set after the callback, so a hide called from inside it returns at once and the page still
    // ends up shown.
    shown = true;
}

void Page::hide() {
    if (!shown) return;
    auto keep = self();
    if (auto fn = fctHide_) fn(*this);
    shown = false;
}

void Page::dropCallbacks() {
    fctShow_ = nullptr;
    fctHide_ = nullptr;
}

void Page::hideOtherPageOfGroup() {
    if (group == NO_GROUP) return;
    auto reg = registry();
    if (!reg) return;
    // The list is looked up under the current group name, so a page not registered under it may
    // find none.
    const auto* members = reg->getGroup(group);
    if (!members) return;
    // A copy: hiding may change the registry.
    auto list = *members;
    for (const auto& member : list) {
        auto* page = dynamic_cast<Page*>(member.get());
        if (page && page != this && page->shown) {
            page->hide();
            // Stops after one page, as each show hides its predecessor.
            return;
        }
    }
}

std::optional<ItemField> Page::publicField(std::string_view name) const {
    if (name == "fctS2") return fctS2;
    if (name == "fctH2") return fctH2;
    if (name == "shown") return shown;
    return InterfaceItem::publicField(name);
}

}  // namespace varnholt
