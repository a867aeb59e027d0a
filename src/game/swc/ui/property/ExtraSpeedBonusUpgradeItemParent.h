#pragma once

#include "game/swc/ui/equip/DetailItemParent.h"

namespace varnholt {

// The upgrade row of the bonus for kills in a row: the player record's `glyph` on its upgrade line.
class ExtraSpeedBonusUpgradeItemParent : public DetailItemParent {
public:
    ExtraSpeedBonusUpgradeItemParent();
};

}  // namespace varnholt
