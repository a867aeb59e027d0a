#pragma once

#include <string>

namespace varnholt {

// One bonus timer of the player record: its bonus id ("gold", "bombs", "goodies", "cor",
// "potion"), the frames left (fractional, counting down), the period it reloads with, and
// the scale of the random part of each frame's decrement.
struct BonusSpawnVO {
    std::string id;
    double delay = 0;
    int maxDelay = 0;
    double randomFactor = 0;

    friend bool operator==(const BonusSpawnVO&, const BonusSpawnVO&) = default;
};

}  // namespace varnholt
