/*
 * Leaves the avatar switch off; init handles the avatar before the object joins the registry.
 */
#include "game/platformerBasics/beings/AvatarizedInstantiatedBeign.h"

namespace varnholt {

AvatarizedInstantiatedBeign::AvatarizedInstantiatedBeign() { avatarized = false; }

void AvatarizedInstantiatedBeign::init() {
    initAvatar("", isStatic);
    CoreClip::init();
}

}  // namespace varnholt
