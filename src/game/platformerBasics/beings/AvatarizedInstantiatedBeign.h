#pragma once

#include <string>

#include "game/platformerBasics/CoreClip.h"
#include "game/platformerBasics/beings/Avatarized.h"

namespace varnholt {

// A game object that may be drawn by a bitmap avatar (switch off by default), optionally a
// static one: the base of explosions and their looks.
class AvatarizedInstantiatedBeign : public Avatarized<CoreClip> {
public:
    AvatarizedInstantiatedBeign();

    void init() override;

    // A static avatar stays where the object was at init.
    bool isStatic = true;
};

}  // namespace varnholt
