/*
 * Sets up the shared upgrade row with the glyph table and the record's glyph field.
 */
#include "game/swc/ui/property/ExtraSpeedBonusUpgradeItemParent.h"

#include "game/connectivity/GameStats.h"

namespace varnholt {

ExtraSpeedBonusUpgradeItemParent::ExtraSpeedBonusUpgradeItemParent() : DetailItemParent("ExtraSpeedBonusUpgradeItem", StatsTable::glyph, &GameStats::glyph) {}

}  // namespace varnholt
