#include "game/display/visualHelper/MiniClip.h"

namespace varnholt {

void MiniClip::init() {
    addFrameScript(totalFrames(), [this] { destroy(); });
    CoreClip::init();
}

}  // namespace varnholt
