/*
 * Builds a zone filed under "attackCol" that listens to no channel itself.
 */
#include "game/collisionEngine/colClips/AttackCol.h"

namespace varnholt {

AttackCol::AttackCol() : CollisionClip("attackCol", nullptr, true) {}

}  // namespace varnholt
