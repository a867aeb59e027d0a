#pragma once

#include "game/gameplay/enemies/real/SpikeBallRepeat.h"

namespace varnholt {

// The code base of the drawn flying spikes "flyingSpikeLv1", "flyingSpikeLv3" and
// "flyingSpikeLvX" (and, with its own frame numbers, "flyingSpikeLv2"): the idle flight loops
// from "idle", the warning loops from "prepAttack", the spikes-out pose and the last frame hold.
class flyingSpikeLv1Parent : public SpikeBallRepeat {
public:
    // Last frames of the idle loop and of the warning loop; a 14-frame timeline by default.
    explicit flyingSpikeLv1Parent(int idleEnd = 14);
    void onSymbolBuilt() override;

private:
    int idleEnd_;
};

}  // namespace varnholt
