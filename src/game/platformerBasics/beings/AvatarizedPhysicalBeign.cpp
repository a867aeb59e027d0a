/*
 * Leaves the avatar switch off; init handles the avatar before the physical being's init.
 */
#include "game/platformerBasics/beings/AvatarizedPhysicalBeign.h"

namespace varnholt {

AvatarizedPhysicalBeign::AvatarizedPhysicalBeign() { avatarized = false; }

void AvatarizedPhysicalBeign::init() {
    initAvatar("", false);
    PhysicalBeign::init();
}

}  // namespace varnholt
