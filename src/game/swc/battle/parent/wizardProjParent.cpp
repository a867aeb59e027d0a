/*
 * Drives one kind of ball clip for several drawings, taking the frame numbers that differ between
 * them from the Frames value given at construction.
 */
#include "game/swc/battle/parent/wizardProjParent.h"

#include "game/EventCache.h"

namespace varnholt {

wizardProjParent::wizardProjParent(Frames frames) : frames_(frames) {}

void wizardProjParent::send(const char* type) { dispatchEvent(EventCache::event(type)); }

void wizardProjParent::onSymbolBuilt() {
    WizardProjectiles::onSymbolBuilt();
    setFrameScript(HOLD_AWAY, [this] { stop(); });
    setFrameScript(frames_.beginThrow, [this] { send("beginThrow"); });
    setFrameScript(frames_.throw1, [this] { send(THROW1); });
    setFrameScript(frames_.throw2, [this] { send(THROW2); });
    setFrameScript(frames_.loopEnd, [this] { playFrom("attack2"); });
    // With FIVE_BALLS the loop jumps back at 91, so frame 92 is reached only by a jump past it.
    setFrameScript(frames_.loopEnd + 1, [this] { stop(); });
    setFrameScript(frames_.last, [this] { playFrom(ATTACK); });
}

}  // namespace varnholt
