/*
 * Ties the shared upgrade row to `armor`, its line and its text key.
 */
#include "game/swc/ui/equip/HelmUpgradeItemParent.h"

#include "game/connectivity/GameStats.h"

namespace varnholt {

HelmUpgradeItemParent::HelmUpgradeItemParent() : DetailItemParent("HelmUpgradeItem", StatsTable::armor, &GameStats::armor) {}

}  // namespace varnholt
