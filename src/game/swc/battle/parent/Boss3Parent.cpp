/*
 * Keeps the flight going by jumping to "init" at LOOP_FRAME.
 */
#include "game/swc/battle/parent/Boss3Parent.h"

namespace varnholt {

void Boss3Parent::onSymbolBuilt() {
    PatrollingBoss::onSymbolBuilt();
    setFrameScript(LOOP_FRAME, [this] { playFrom("init"); });
}

}  // namespace varnholt
