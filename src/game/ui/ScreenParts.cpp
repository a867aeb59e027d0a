/*
 * Locks or unlocks a button's pointer input, enabled state and opacity together; a null button is
 * ignored.
 */
#include "game/ui/ScreenParts.h"

#include "platform/display/StateButton.h"

namespace varnholt {

namespace {
constexpr double LOCKED_ALPHA = 0.5;
}

void ScreenParts::setLocked(vh::DisplayObject* button, bool locked) {
    if (!button) return;
    button->setPointerEnabled(!locked);
    if (auto* b = dynamic_cast<vh::StateButton*>(button)) b->setEnabled(!locked);
    button->setAlpha(locked ? LOCKED_ALPHA : 1);
}

}  // namespace varnholt
