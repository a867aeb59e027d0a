/*
 * Makes the whole sheet a button that one click takes off the screen.
 */
#include "game/ui/AboutPanel.h"

#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"

namespace varnholt {

void AboutPanel::onSymbolBuilt() {
    setActsAsButton(true);
    addEventListener(vh::PointerEvent::CLICK, this, &AboutPanel::onClick);
}

void AboutPanel::onClick(vh::Event&) {
    removeEventListener(vh::PointerEvent::CLICK, this, &AboutPanel::onClick);
    // Detaching may drop the last other reference, so this one keeps the sheet alive until the
    // handler ends.
    auto keep = self();
    ScreenParts::detach(*this);
}

}  // namespace varnholt
