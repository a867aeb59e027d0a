#pragma once

#include "game/gameplay/enemies/FloorBossOf.h"
#include "game/gameplay/enemies/real/HarrassHadoukenEnemy.h"

namespace varnholt {

// The boss of the sixth floor: a harassing charger that spills speed on every hit; its floor
// resumes 60 frames after its death.
class Boss2Parent : public FloorBossOf<HarrassHadoukenEnemy, FloorBoss::SHORT_RESUME> {
public:
    void onSymbolBuilt() override;
};

}  // namespace varnholt
