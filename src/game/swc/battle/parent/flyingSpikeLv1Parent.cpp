/*
 * Derives the scripted frames from one length: with 14, the jumps fall on frames 14 and 28 and the
 * holds on 42 and 43.
 */
#include "game/swc/battle/parent/flyingSpikeLv1Parent.h"

namespace varnholt {

flyingSpikeLv1Parent::flyingSpikeLv1Parent(int idleEnd) : idleEnd_(idleEnd) {}

void flyingSpikeLv1Parent::onSymbolBuilt() {
    SpikeBallRepeat::onSymbolBuilt();
    setFrameScript(idleEnd_, [this] { playFrom("idle"); });
    setFrameScript(2 * idleEnd_, [this] { playFrom("prepAttack"); });
    setFrameScript(3 * idleEnd_, [this] { stop(); });
    setFrameScript(3 * idleEnd_ + 1, [this] { stop(); });
}

}  // namespace varnholt
