/*
 * Removes the overlay before reporting the death; the kept reference holds the clip alive while
 * its own script runs.
 */
#include "game/ui/AllClearedUI.h"

#include "game/management/GameplayMain.h"
#include "game/ui/ScreenParts.h"

namespace varnholt {

void AllClearedUI::onSymbolBuilt() {
    setFrameScript(LAST_FRAME, [this] {
        auto keep = self();
        stop();
        ScreenParts::detach(*this);
        GameplayMain::mainDied();
    });
}

}  // namespace varnholt
