#pragma once

#include "game/gameplay/enemies/real/FlyingEnemy.h"

namespace varnholt {

// The code base of the drawn flying kind "flyingLv1": its flight loops from "init" at frame 10.
class flyingLv1Parent : public FlyingEnemy {
public:
    static constexpr int LOOP_FRAME = 10;
    void onSymbolBuilt() override;
};

}  // namespace varnholt
