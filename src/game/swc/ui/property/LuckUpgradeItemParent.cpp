/*
 * Sets up the shared upgrade row with shield; the record's luck drives SpeedBonusUpgradeItemParent
 * instead.
 */
#include "game/swc/ui/property/LuckUpgradeItemParent.h"

#include "game/connectivity/GameStats.h"

namespace varnholt {

LuckUpgradeItemParent::LuckUpgradeItemParent() : DetailItemParent("LuckUpgradeItem", StatsTable::shield, &GameStats::shield) {}

}  // namespace varnholt
