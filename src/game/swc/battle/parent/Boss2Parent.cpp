/*
 * Sets the timeline's jumps, to "idle" at frame 11 and to "loop" at 46, and its holds at 103 and
 * 104.
 */
#include "game/swc/battle/parent/Boss2Parent.h"

namespace varnholt {

void Boss2Parent::onSymbolBuilt() {
    FloorBossOf::onSymbolBuilt();
    setFrameScript(11, [this] { playFrom("idle"); });
    setFrameScript(46, [this] { playFrom("loop"); });
    setFrameScript(103, [this] { stop(); });
    setFrameScript(104, [this] { stop(); });
}

}  // namespace varnholt
