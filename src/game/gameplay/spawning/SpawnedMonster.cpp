/*
 * Storage for the shared wave count and monster pool, which start at 0 and empty.
 */
#include "game/gameplay/spawning/SpawnedMonster.h"

#include "game/platformerBasics/beings/PhysicalBeign.h"

namespace varnholt {

std::int32_t SpawnedMonster::numDangerous = 0;
SpawnedMonster::Pool SpawnedMonster::cache;

}  // namespace varnholt
