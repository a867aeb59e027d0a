#pragma once

#include <string>

#include "game/platformerBasics/beings/DisplayedBeign.h"
#include "game/platformerBasics/beings/Avatarized.h"

namespace varnholt {

// A displayed being drawn by a bitmap avatar (switch on by default): the base of the monster
// projectiles, whose frames are rendered once per kind and uniKey.
class AvatarizedDisplayedBeign : public Avatarized<DisplayedBeign> {
public:
    AvatarizedDisplayedBeign();

    void init() override;

protected:
    // Appended to the class name in the avatar's cache key (projectiles use their rotation).
    std::string uniKey;
};

}  // namespace varnholt
