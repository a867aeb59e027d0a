#pragma once

#include "game/gameplay/enemies/FloorBossOf.h"
#include "game/gameplay/enemies/real/ShooterTriple.h"

namespace varnholt {

// The boss of the fourth floor: a triple shooter that spills speed on every hit.
class Boss6Parent : public FloorBossOf<ShooterTriple, FloorBoss::LONG_RESUME> {
public:
    void onSymbolBuilt() override;
};

}  // namespace varnholt
