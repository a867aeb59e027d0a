#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace varnholt {

class ScrollManager;
class UpgradeList;

// The equip tab's content: the weapon, armour, rocket and boots rows in a list (`itemContainer`) that scrolls by dragging inside a
// window 330 units high. Built afresh at each selection of its tab; dispose ends every row
// and the scroller.
class EquipContentPanelParent : public vh::Sprite {
public:
    static constexpr double VIEWPORT_HEIGHT = 330;

    ~EquipContentPanelParent() override;
    void onSymbolBuilt() override;
    void update() {}
    void dispose();
    const vh::Ref<ScrollManager>& scrollManager() const;

private:
    vh::Ref<UpgradeList> list_;
};

}  // namespace varnholt
