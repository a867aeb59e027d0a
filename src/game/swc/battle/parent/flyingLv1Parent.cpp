/*
 * Keeps the flight going by jumping to "init" at LOOP_FRAME.
 */
#include "game/swc/battle/parent/flyingLv1Parent.h"

namespace varnholt {

void flyingLv1Parent::onSymbolBuilt() {
    FlyingEnemy::onSymbolBuilt();
    setFrameScript(LOOP_FRAME, [this] { playFrom("init"); });
}

}  // namespace varnholt
