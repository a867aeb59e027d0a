/*
 * Ties the shared upgrade row to `launch`, its line and its text key.
 */
#include "game/swc/ui/equip/RocketUpgradeItemParent.h"

#include "game/connectivity/GameStats.h"

namespace varnholt {

RocketUpgradeItemParent::RocketUpgradeItemParent() : DetailItemParent("RocketUpgradeItem", StatsTable::launch, &GameStats::launch) {}

}  // namespace varnholt
