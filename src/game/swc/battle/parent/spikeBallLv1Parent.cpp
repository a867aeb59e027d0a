/*
 * Adds the stops and the warning loop to the drawn timeline once the base class has built it.
 */
#include "game/swc/battle/parent/spikeBallLv1Parent.h"

namespace varnholt {

void spikeBallLv1Parent::onSymbolBuilt() {
    SpikeBall::onSymbolBuilt();
    setFrameScript(2, [this] { stop(); });
    setFrameScript(8, [this] { playFrom("prepAttack"); });
    setFrameScript(14, [this] { stop(); });
    setFrameScript(15, [this] { stop(); });
}

}  // namespace varnholt
