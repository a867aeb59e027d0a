/*
 * Plays once: the last frame stops and detaches the clip, which keep holds alive meanwhile.
 */
#include "game/ui/FinalWeaponMC.h"

#include "game/ui/ScreenParts.h"

namespace varnholt {

void FinalWeaponMC::onSymbolBuilt() {
    setFrameScript(LAST_FRAME, [this] {
        auto keep = self();
        stop();
        ScreenParts::detach(*this);
    });
}

}  // namespace varnholt
