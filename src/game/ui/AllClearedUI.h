#pragma once

#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// The all-cleared overlay, opened 60 frames after the final boss dies: at its last frame
// (80) it takes itself away and reports the knight's death to the run controller, which ends
// the run and starts the end-of-run chain.
class AllClearedUI : public vh::TimelineClip {
public:
    static constexpr int LAST_FRAME = 80;
    void onSymbolBuilt() override;
};

}  // namespace varnholt
