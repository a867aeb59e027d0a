/*
 * Makes a monster's weak zone the receiver of "attackCol" contacts.
 */
#include "game/collisionEngine/colClips/EnemWeakCol.h"

namespace varnholt {

EnemWeakCol::EnemWeakCol() : CollisionClip("weak", "attackCol", false) {}

}  // namespace varnholt
