/*
 * Makes the knight's weak zone the receiver of "enemAttackCol" contacts.
 */
#include "game/collisionEngine/colClips/WeakCol.h"

namespace varnholt {

WeakCol::WeakCol() : CollisionClip("weak", "enemAttackCol", false) {}

}  // namespace varnholt
