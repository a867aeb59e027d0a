#include "game/Global.h"

namespace varnholt {

vh::Ref<GameStats> Global::gameStats;
vh::Stage* Global::stg = nullptr;

}  // namespace varnholt
