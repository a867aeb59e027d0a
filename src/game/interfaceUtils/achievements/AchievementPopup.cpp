/*
 * Defines the constructor and destructor where AchievementsManager is complete, as the header just
 * forward-declares it.
 */
#include "game/interfaceUtils/achievements/AchievementPopup.h"

#include "game/interfaceUtils/achievements/AchievementsManager.h"

namespace varnholt {

AchievementPopup::AchievementPopup() = default;
AchievementPopup::~AchievementPopup() = default;

}  // namespace varnholt
