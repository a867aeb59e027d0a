/*
 * Sets up the shared upgrade row with the oil table and record field.
 */
#include "game/swc/ui/property/OilUpgradeItemParent.h"

#include "game/connectivity/GameStats.h"

namespace varnholt {

OilUpgradeItemParent::OilUpgradeItemParent() : DetailItemParent("OilUpgradeItem", StatsTable::oil, &GameStats::oil) {}

}  // namespace varnholt
