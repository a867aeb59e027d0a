#pragma once

#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// The final weapon's animation inside its overlay: at frame 101 it stops and leaves.
class FinalWeaponMC : public vh::TimelineClip {
public:
    static constexpr int LAST_FRAME = 101;
    void onSymbolBuilt() override;
};

}  // namespace varnholt
