/*
 * Defines the pop-up's constructor and destructor where MissionsManager is a complete type.
 */
#include "game/interfaceUtils/achievements/MissionPopup.h"

#include "game/interfaceUtils/achievements/MissionsManager.h"

namespace varnholt {

MissionPopup::MissionPopup() = default;
MissionPopup::~MissionPopup() = default;

}  // namespace varnholt
