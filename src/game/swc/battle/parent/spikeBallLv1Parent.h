#pragma once

#include "game/gameplay/enemies/real/SpikeBall.h"

namespace varnholt {

// The code base of the drawn spike balls "spikeBallLv1" to "spikeBallLv3" and "spikeBallLvX":
// the spikes-in pose holds at frame 2, the warning loops from "prepAttack" at frame 8, the
// spikes-out pose holds at frame 14, and frame 15 holds.
class spikeBallLv1Parent : public SpikeBall {
public:
    void onSymbolBuilt() override;
};

}  // namespace varnholt
