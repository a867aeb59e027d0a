/*
 * Removes the cinematic before telling the shell; the kept reference holds the clip alive until
 * its script ends.
 */
#include "game/ui/CinematicsUI.h"

#include "game/Varnholt.h"
#include "game/ui/ScreenParts.h"

namespace varnholt {

void CinematicsUI::onSymbolBuilt() {
    setFrameScript(LAST_FRAME, [this] {
        auto keep = self();
        stop();
        ScreenParts::detach(*this);
        if (Varnholt* shell = Varnholt::instance()) shell->cinematicsComplete();
    });
}

}  // namespace varnholt
