#pragma once

#include "game/gameplay/enemies/real/SideStraitThrowDouble.h"

namespace varnholt {

// The code base of the drawn shooter kind "shooterLv2_1": idles in a loop to frame 16, winds
// up from "prepShoot" to frame 32, throws and goes back to idle at frame 42.
class shooterLv2_1Parent : public SideStraitThrowDouble {
public:
    static constexpr int IDLE_END = 16;
    static constexpr int PREP_END = 32;
    static constexpr int SHOOT_END = 42;
    static constexpr int LAST = 43;

    shooterLv2_1Parent();
    void onSymbolBuilt() override;
};

}  // namespace varnholt
