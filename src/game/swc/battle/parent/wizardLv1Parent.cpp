/*
 * Loops the idle pose and reports the end of the vanish as an event one frame before the clip
 * stops.
 */
#include "game/swc/battle/parent/wizardLv1Parent.h"

#include "game/EventCache.h"

namespace varnholt {

void wizardLv1Parent::onSymbolBuilt() {
    Wizard::onSymbolBuilt();
    setFrameScript(IDLE_END, [this] { playFrom("idle"); });
    setFrameScript(DISAPPEARED_FRAME, [this] { dispatchEvent(EventCache::event(DISAPPEARED)); });
    setFrameScript(HOLD, [this] { stop(); });
}

}  // namespace varnholt
