/*
 * Switches the avatar on and makes it before the displayed being's own init.
 */
#include "game/platformerBasics/beings/AvatarizedDisplayedBeign.h"

namespace varnholt {

AvatarizedDisplayedBeign::AvatarizedDisplayedBeign() { avatarized = true; }

void AvatarizedDisplayedBeign::init() {
    initAvatar(uniKey, false);
    DisplayedBeign::init();
}

}  // namespace varnholt
