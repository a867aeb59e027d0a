#pragma once

#include "game/swc/ui/equip/DetailItemParent.h"

namespace varnholt {

// The upgrade row of the oil (rising speed): the player record's `oil` on its upgrade line.
class OilUpgradeItemParent : public DetailItemParent {
public:
    OilUpgradeItemParent();
};

}  // namespace varnholt
