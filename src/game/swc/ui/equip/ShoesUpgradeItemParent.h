#pragma once

#include "game/swc/ui/equip/DetailItemParent.h"

namespace varnholt {

// The upgrade row of the boots: the player record's `speed` on its upgrade line.
class ShoesUpgradeItemParent : public DetailItemParent {
public:
    ShoesUpgradeItemParent();
};

}  // namespace varnholt
