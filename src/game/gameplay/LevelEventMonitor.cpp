#include "game/gameplay/LevelEventMonitor.h"

namespace varnholt {

int LevelEventMonitor::numDoors = 0;

}  // namespace varnholt
