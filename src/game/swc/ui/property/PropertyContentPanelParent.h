#pragma once

#include "game/swc/ui/equip/UpgradeListPanel.h"

namespace varnholt {

// The property tab's content: the luck, speed-bonus, oil and kills-in-a-row rows and the
// potion row in a list (`propertyItemContainer`) that scrolls by dragging inside a window 325
// units high.
class PropertyContentPanelParent : public UpgradeListPanel {
public:
    static constexpr double VIEWPORT_HEIGHT = 325;

    PropertyContentPanelParent() : UpgradeListPanel("PropertyContentPanel", "propertyItemContainer", VIEWPORT_HEIGHT) {}
};

}  // namespace varnholt
