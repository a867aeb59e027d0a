#include "game/swc/ui/PressFeedbackBtn.h"

#include "platform/display/PointerEvent.h"

namespace varnholt {

PressFeedbackBtn::~PressFeedbackBtn() { dispose(); }

void PressFeedbackBtn::onSymbolBuilt() {
    setActsAsButton(true);
    // The button takes the press itself: its looks come and go with its frames, and a press
    // on a look that is gone by the release would never make a click.
    setPointerChildren(false);
    addEventListener(vh::PointerEvent::POINTER_DOWN, this, &PressFeedbackBtn::onPress);
    addEventListener(vh::PointerEvent::POINTER_UP, this, &PressFeedbackBtn::onRelease);
    addEventListener(vh::PointerEvent::POINTER_LEAVE, this, &PressFeedbackBtn::onRelease);
    stopAt(UP_FRAME);
}

void PressFeedbackBtn::onPress(vh::Event&) { stopAt(PRESSED_FRAME); }

void PressFeedbackBtn::onRelease(vh::Event&) { stopAt(UP_FRAME); }

void PressFeedbackBtn::dispose() {
    removeEventListener(vh::PointerEvent::POINTER_DOWN, this, &PressFeedbackBtn::onPress);
    removeEventListener(vh::PointerEvent::POINTER_UP, this, &PressFeedbackBtn::onRelease);
    removeEventListener(vh::PointerEvent::POINTER_LEAVE, this, &PressFeedbackBtn::onRelease);
}

}  // namespace varnholt
