/*
 * Defines the shared pointer to the knight in play, initially null.
 */
#include "game/gameplay/controllable/RunKnight.h"

namespace varnholt {

RunKnight* RunKnight::current = nullptr;

}  // namespace varnholt
