#pragma once

#include "game/swc/ui/equip/DetailItemParent.h"

namespace varnholt {

// The upgrade row of the armour: the player record's `armor` on its upgrade line.
class HelmUpgradeItemParent : public DetailItemParent {
public:
    HelmUpgradeItemParent();
};

}  // namespace varnholt
