#pragma once

#include "game/platformerBasics/beings/DisplayedBeign.h"

namespace varnholt {

// The knight's shed rocket tumbling away: a random sideways throw, spin, gravity 0.88 a
// frame with 1 % friction; destroyed once below y 1000 of its container.
class FallingRocketContainer : public DisplayedBeign {
public:
    void init() override;

    double vR = 0;

protected:
    void ffUpdate() override;
};

}  // namespace varnholt
