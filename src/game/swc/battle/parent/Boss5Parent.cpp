/*
 * Sends the timeline to "idle" from frames 16 and 54, to "prepShoot" from 39, and holds it at 55.
 */
#include "game/swc/battle/parent/Boss5Parent.h"

namespace varnholt {

void Boss5Parent::onSymbolBuilt() {
    FloorBossOf::onSymbolBuilt();
    setFrameScript(16, [this] { playFrom("idle"); });
    setFrameScript(39, [this] { playFrom("prepShoot"); });
    setFrameScript(54, [this] { playFrom("idle"); });
    setFrameScript(55, [this] { stop(); });
}

}  // namespace varnholt
