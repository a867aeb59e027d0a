#pragma once

#include "game/gameplay/enemies/real/Wizard.h"

namespace varnholt {

// The code base of the drawn wizards "wizardLv1", "wizardLv2" and "wizardLvX": the idle loop
// goes back to "idle" at frame 60; the vanish sends "disappeared" at frame 68 and holds at 69.
class wizardLv1Parent : public Wizard {
public:
    static constexpr int IDLE_END = 60;
    static constexpr int DISAPPEARED_FRAME = 68;
    static constexpr int HOLD = 69;

    void onSymbolBuilt() override;
};

}  // namespace varnholt
