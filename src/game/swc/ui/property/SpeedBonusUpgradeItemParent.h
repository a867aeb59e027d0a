#pragma once

#include "game/swc/ui/equip/DetailItemParent.h"

namespace varnholt {

// The upgrade row of the speed gained per kill: the player record's `luck` on its upgrade line.
class SpeedBonusUpgradeItemParent : public DetailItemParent {
public:
    SpeedBonusUpgradeItemParent();
};

}  // namespace varnholt
