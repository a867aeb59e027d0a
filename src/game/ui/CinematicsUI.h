#pragma once

#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// The opening cinematic of a first start (at 15 frames per second): on its last frame it
// stops, takes itself away and tells the shell, which returns to full speed and opens the
// name registration.
class CinematicsUI : public vh::TimelineClip {
public:
    static constexpr int LAST_FRAME = 464;
    void onSymbolBuilt() override;
};

}  // namespace varnholt
