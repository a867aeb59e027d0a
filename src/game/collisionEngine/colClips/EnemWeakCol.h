#pragma once

#include "game/collisionEngine/colClips/CollisionClip.h"

namespace varnholt {

// The drawn zone kind "objects.EnemWeakCol": a monster's weak zone, filed under "weak", listening to "attackCol".
class EnemWeakCol : public CollisionClip {
public:
    EnemWeakCol();
};

}  // namespace varnholt
