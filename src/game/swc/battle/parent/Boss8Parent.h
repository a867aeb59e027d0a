#pragma once

#include "game/gameplay/enemies/FloorBossOf.h"
#include "game/swc/battle/parent/wizardLv1Parent.h"

namespace varnholt {

// The boss of the eighth floor: a wizard (appearing, throwing its balls, vanishing, appearing
// elsewhere) that spills speed on every hit. Its drawing's frame scripts are the wizards' own
// (the idle float back to "idle" at frame 60, "disappeared" sent at 68, held at 69), so it
// takes them from their code base.
class Boss8Parent : public FloorBossOf<wizardLv1Parent, FloorBoss::LONG_RESUME> {};

}  // namespace varnholt
