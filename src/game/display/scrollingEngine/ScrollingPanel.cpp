/*
 * Enters a panel into the recycling order of the scroller that holds it, once the panel reaches
 * the stage and its parent is therefore known.
 */
#include "game/display/scrollingEngine/ScrollingPanel.h"

#include "game/display/Misuse.h"
#include "game/display/scrollingEngine/ScrollingBg.h"
#include "platform/display/DisplayEvents.h"

namespace varnholt {

ScrollingPanel::ScrollingPanel() {
    addEventListener(vh::DisplayEvents::ON_STAGE, this, &ScrollingPanel::onStageEntered);
}

void ScrollingPanel::onStageEntered(vh::Event&) {
    // Dropping the listener first makes this a one-time step: coming onto the stage again cannot
    // register the panel twice.
    removeEventListener(vh::DisplayEvents::ON_STAGE, this, &ScrollingPanel::onStageEntered);
    auto* scroller = dynamic_cast<ScrollingBg*>(parent());
    if (!scroller) {
        reportMisuse("a scrolling panel was added to something other than its scroller");
        return;
    }
    scroller->addPanel(std::static_pointer_cast<ScrollingPanel>(self()));
}

void ScrollingPanel::destroy() {
    while (numChildren() > 0) removeChildAt(0);
}

}  // namespace varnholt
