#include "game/gameplay/controllable/RunKnight.h"

namespace varnholt {

RunKnight* RunKnight::active = nullptr;

}  // namespace varnholt
