#pragma once

#include <string>

#include "game/platformerBasics/beings/PhysicalBeign.h"
#include "game/platformerBasics/beings/Avatarized.h"

namespace varnholt {

// A physical being that may be drawn by a bitmap avatar (switch off by default): the base of
// the knight, the monsters and the pickups, which all draw themselves.
class AvatarizedPhysicalBeign : public Avatarized<PhysicalBeign> {
public:
    AvatarizedPhysicalBeign();

    void init() override;
};

}  // namespace varnholt
