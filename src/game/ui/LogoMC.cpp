/*
 * Calls the shell's enterGame() from the script of the last frame, whose number the compiler holds
 * equal to the shell's own.
 */
#include "game/ui/LogoMC.h"

#include "game/Varnholt.h"

namespace varnholt {

static_assert(LogoMC::LAST_FRAME == Varnholt::LOGO_LAST_FRAME, "the shell waits for the logo's last frame");

void LogoMC::onSymbolBuilt() {
    setFrameScript(LAST_FRAME, [this] {
        auto keep = self();
        stop();
        if (Varnholt* shell = Varnholt::instance()) shell->enterGame();
    });
}

}  // namespace varnholt
