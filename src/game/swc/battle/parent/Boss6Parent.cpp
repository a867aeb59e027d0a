/*
 * Sends the timeline to "idle" from frames 22 and 50, to "prepShoot" from 40, and holds it at 51.
 */
#include "game/swc/battle/parent/Boss6Parent.h"

namespace varnholt {

void Boss6Parent::onSymbolBuilt() {
    FloorBossOf::onSymbolBuilt();
    setFrameScript(22, [this] { playFrom("idle"); });
    setFrameScript(40, [this] { playFrom("prepShoot"); });
    setFrameScript(50, [this] { playFrom("idle"); });
    setFrameScript(51, [this] { stop(); });
}

}  // namespace varnholt
