/*
 * Keeps the flight going by jumping to "init" at LOOP_FRAME.
 */
#include "game/swc/battle/parent/flyingLv2Parent.h"

namespace varnholt {

void flyingLv2Parent::onSymbolBuilt() {
    FlyingEnemy::onSymbolBuilt();
    setFrameScript(LOOP_FRAME, [this] { playFrom("init"); });
}

}  // namespace varnholt
