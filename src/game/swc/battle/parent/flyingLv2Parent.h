#pragma once

#include "game/gameplay/enemies/real/FlyingEnemy.h"

namespace varnholt {

// The code base of the drawn flying kinds "flyingLv2" to "flyingLv6" and "flyingLvX", which share
// one script: the flight loops from "init" at frame 14.
class flyingLv2Parent : public FlyingEnemy {
public:
    static constexpr int LOOP_FRAME = 14;
    void onSymbolBuilt() override;
};

}  // namespace varnholt
