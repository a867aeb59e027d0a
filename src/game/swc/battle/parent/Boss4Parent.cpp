/*
 * Sends the timeline to "idle" from frames 11 and 49 and holds it at 24 and 50.
 */
#include "game/swc/battle/parent/Boss4Parent.h"

namespace varnholt {

void Boss4Parent::onSymbolBuilt() {
    FloorBossOf::onSymbolBuilt();
    setFrameScript(11, [this] { playFrom("idle"); });
    setFrameScript(24, [this] { stop(); });
    setFrameScript(49, [this] { playFrom("idle"); });
    setFrameScript(50, [this] { stop(); });
}

}  // namespace varnholt
