/*
 * Ties the shared upgrade row to `speed`, its line and its text key.
 */
#include "game/swc/ui/equip/ShoesUpgradeItemParent.h"

#include "game/connectivity/GameStats.h"

namespace varnholt {

ShoesUpgradeItemParent::ShoesUpgradeItemParent() : DetailItemParent("ShoesUpgradeItem", StatsTable::speed, &GameStats::speed) {}

}  // namespace varnholt
