/*
 * Sets up the shared upgrade row with luck, not with a field named after speed.
 */
#include "game/swc/ui/property/SpeedBonusUpgradeItemParent.h"

#include "game/connectivity/GameStats.h"

namespace varnholt {

SpeedBonusUpgradeItemParent::SpeedBonusUpgradeItemParent() : DetailItemParent("SpeedBonusUpgradeItem", StatsTable::luck, &GameStats::luck) {}

}  // namespace varnholt
