#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace varnholt {

// The pause screen of a run: opened by the front controller after it has paused the run;
// saves the player record as it opens, shows the chosen missions with their progress, and offers continue (resume), restart (a new run, no
// heart needed) and home (the preparation screen, without the end-of-run chain).
class PausePanelParent : public vh::Sprite {
public:
    ~PausePanelParent() override;
    void onSymbolBuilt() override;
    // Called by the shell as it removes the screen.
    void dispose();

private:
    void onClick(vh::Event& e);
    // The chosen missions, last slot first, one row each; the rows past them stay hidden.
    void showMissions();

    vh::Ref<vh::DisplayObject> continueBtn_;
    vh::Ref<vh::DisplayObject> restartBtn_;
    vh::Ref<vh::DisplayObject> homeBtn_;
};

}  // namespace varnholt
