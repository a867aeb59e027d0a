#pragma once

#include "game/gameplay/enemies/FloorBossOf.h"
#include "game/gameplay/enemies/real/SideStraitThrowDouble.h"

namespace varnholt {

// The boss of the ninth and tenth floors: a double thrower that spills speed on every hit.
class Boss5Parent : public FloorBossOf<SideStraitThrowDouble, FloorBoss::LONG_RESUME> {
public:
    void onSymbolBuilt() override;
};

}  // namespace varnholt
