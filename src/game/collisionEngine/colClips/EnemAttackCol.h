#pragma once

#include "game/collisionEngine/colClips/CollisionClip.h"

namespace varnholt {

// The drawn zone kind "objects.EnemAttackCol": a monster's attack zone, filed under "enemAttackCol"; announces itself to
// its owner.
class EnemAttackCol : public CollisionClip {
public:
    EnemAttackCol();
};

}  // namespace varnholt
