#pragma once

#include "game/gameplay/enemies/real/SpikeBall.h"

namespace varnholt {

// A spike ball that repeats its cycle: `maxTimeBeforeSpike` frames after the spikes go in,
// the next warning comes, for as long as it lives. Its timeline plays from the spawn.
class SpikeBallRepeat : public SpikeBall {
public:
    void commonInit() override;

protected:
    void spikeIn() override;
};

}  // namespace varnholt
