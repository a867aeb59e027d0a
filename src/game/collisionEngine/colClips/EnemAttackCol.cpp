/*
 * Files a monster's attack zone under its own channel, listening to none.
 */
#include "game/collisionEngine/colClips/EnemAttackCol.h"

namespace varnholt {

EnemAttackCol::EnemAttackCol() : CollisionClip("enemAttackCol", nullptr, true) {}

}  // namespace varnholt
