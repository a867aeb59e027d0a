#pragma once

#include "game/platformerBasics/CoreClip.h"

namespace varnholt {

// A clip that plays once and destroys itself on its last frame.
class MiniClip : public CoreClip {
public:
    void init() override;
};

}  // namespace varnholt
