#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace varnholt {

class ScrollManager;
class UpgradeList;

// The property tab's content: the luck, speed-bonus, oil and kills-in-a-row rows and the potion row in a list (`propertyItemContainer`) that scrolls by dragging inside a
// window 325 units high. Built afresh at each selection of its tab; dispose ends every row
// and the scroller.
class PropertyContentPanelParent : public vh::Sprite {
public:
    static constexpr double VIEWPORT_HEIGHT = 325;

    ~PropertyContentPanelParent() override;
    void onSymbolBuilt() override;
    void update() {}
    void dispose();
    const vh::Ref<ScrollManager>& scrollManager() const;

private:
    vh::Ref<UpgradeList> list_;
};

}  // namespace varnholt
