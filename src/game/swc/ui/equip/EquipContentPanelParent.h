#pragma once

#include "game/swc/ui/equip/UpgradeListPanel.h"

namespace varnholt {

// The equip tab's content: the weapon, armour, rocket and boots rows in a list
// (`itemContainer`) that scrolls by dragging inside a window 330 units high.
class EquipContentPanelParent : public UpgradeListPanel {
public:
    static constexpr double VIEWPORT_HEIGHT = 330;

    EquipContentPanelParent() : UpgradeListPanel("EquipContentPanel", "itemContainer", VIEWPORT_HEIGHT) {}
};

}  // namespace varnholt
