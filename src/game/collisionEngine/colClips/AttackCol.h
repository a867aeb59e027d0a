#pragma once

#include "game/collisionEngine/colClips/CollisionClip.h"

namespace varnholt {

// The drawn zone kind "objects.AttackCol": an attack zone, filed under "attackCol"; announces itself to its owner.
class AttackCol : public CollisionClip {
public:
    AttackCol();
};

}  // namespace varnholt
