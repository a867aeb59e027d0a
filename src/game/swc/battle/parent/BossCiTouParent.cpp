/*
 * Repeats the warning by jumping to "prepAttack" at frame 8 and holds the timeline at 2, 14 and
 * 15.
 */
#include "game/swc/battle/parent/BossCiTouParent.h"

namespace varnholt {

void BossCiTouParent::onSymbolBuilt() {
    PatrollingBoss::onSymbolBuilt();
    setFrameScript(2, [this] { stop(); });
    setFrameScript(8, [this] { playFrom("prepAttack"); });
    setFrameScript(14, [this] { stop(); });
    setFrameScript(15, [this] { stop(); });
}

}  // namespace varnholt
