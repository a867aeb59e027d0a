#pragma once

#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// The start-up logo (on Android, at 15 frames per second): it stops on its last frame and
// tells the shell, which goes on once the image archive is loaded too and then removes it.
// The logo stays on that frame until then.
class LogoMC : public vh::TimelineClip {
public:
    static constexpr int LAST_FRAME = 66;
    void onSymbolBuilt() override;
};

}  // namespace varnholt
