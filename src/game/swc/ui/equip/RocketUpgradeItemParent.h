#pragma once

#include "game/swc/ui/equip/DetailItemParent.h"

namespace varnholt {

// The upgrade row of the rocket: the player record's `launch` on its upgrade line.
class RocketUpgradeItemParent : public DetailItemParent {
public:
    RocketUpgradeItemParent();
};

}  // namespace varnholt
