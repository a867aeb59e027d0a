#pragma once

#include "game/collisionEngine/colClips/CollisionClip.h"

namespace varnholt {

// The drawn zone kind "objects.WeakCol": the knight's weak zone, filed under "weak", listening to
// "enemAttackCol".
class WeakCol : public CollisionClip {
public:
    WeakCol();
};

}  // namespace varnholt
