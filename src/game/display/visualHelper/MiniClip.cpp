/*
 * Ends a clip by hooking destroy to its last frame.
 */
#include "game/display/visualHelper/MiniClip.h"

namespace varnholt {

void MiniClip::init() {
    setFrameScript(totalFrames(), [this] { destroy(); });
    CoreClip::init();
}

}  // namespace varnholt
