#pragma once

#include <string>

#include "game/interfaceUtils/InterfaceItem.h"

namespace varnholt {

// An interface item whose showing and hiding call back: the callbacks are methods of the
// front controller named in `fctS2` and `fctH2` (resolved by init), or set directly.
//
// A page of a group hides the other shown page of its group when it shows, so a group of
// pages behaves like a set of tabs (the group's list in the page's registry).
class Page : public InterfaceItem {
public:
    // Names of the front-controller methods called when the page is shown and hidden.
    std::string fctS2 = NO_GROUP;
    std::string fctH2 = NO_GROUP;
    // The page counts as shown.
    bool shown = false;

    void setShowFunction(Callback fn) { fctShow_ = std::move(fn); }
    void setHideFunction(Callback fn) { fctHide_ = std::move(fn); }

    // The item's init, then the callbacks named by fctS2 and fctH2 ("none": left as they are).
    void init() override;
    // When not shown: hides the shown page of its group, becomes visible, calls the show
    // callback and counts as shown. `force` is for screens.
    void show(bool force = false) override;
    // When shown: calls the hide callback and counts as not shown; visibility is left to
    // subclasses.
    void hide() override;

    std::optional<ItemField> publicField(std::string_view name) const override;

protected:
    // Drops both callbacks (a page that ends calls nobody afterwards).
    void dropCallbacks();

private:
    void hideOtherPageOfGroup();

    Callback fctShow_;
    Callback fctHide_;
};

}  // namespace varnholt
