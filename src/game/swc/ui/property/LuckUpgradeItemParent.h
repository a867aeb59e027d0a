#pragma once

#include "game/swc/ui/equip/DetailItemParent.h"

namespace varnholt {

// The upgrade row of the luck row (gold drops): the player record's `shield` on its upgrade line.
class LuckUpgradeItemParent : public DetailItemParent {
public:
    LuckUpgradeItemParent();
};

}  // namespace varnholt
