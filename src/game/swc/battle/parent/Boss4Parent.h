#pragma once

#include "game/gameplay/enemies/FloorBossOf.h"
#include "game/gameplay/enemies/real/MarioBombKite.h"

namespace varnholt {

// The boss of the seventh floor: a bomb-dropping kite that spills speed on every hit.
class Boss4Parent : public FloorBossOf<MarioBombKite, FloorBoss::LONG_RESUME> {
public:
    void onSymbolBuilt() override;
};

}  // namespace varnholt
