#pragma once

#include "platform/core/Event.h"
#include "platform/display/Sprite.h"

namespace varnholt {

// One tall panel of a scroller. When it first joins the stage's tree it registers with its
// parent, which must be a ScrollingBg: a panel in any other container is refused (a debug
// build stops, a release build writes a line on stderr) and never scrolls.
class ScrollingPanel : public vh::Sprite {
public:
    ScrollingPanel();

    // Called by the scroller each time it has moved the panel to the other end.
    virtual void replaced() {}
    // Removes all the panel's children, first child first.
    virtual void destroy();

private:
    void onStageEntered(vh::Event& e);
};

}  // namespace varnholt
