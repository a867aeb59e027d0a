#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class TextField;
}

namespace varnholt {

// The run-end missions screen, opened by the end-of-run chain when a chosen mission was
// achieved: the player's gold, the chosen missions (last slot first) with their progress or
// their completion, and a continue button that goes on to the debrief at once.
//
// The missions are listed as text: the mission rows with their completion animation and the
// replacement of a completed mission come with the rows of the missions tab. Until then an
// achieved mission stays in its slot, and the screen shows it again after the next run.
class GameOverMissionPanelParent : public vh::Sprite {
public:
    ~GameOverMissionPanelParent() override;
    void onSymbolBuilt() override;
    // Called by the shell as it removes the screen.
    void dispose();

private:
    void onClick(vh::Event& e);

    vh::Ref<vh::DisplayObject> continueBtn_;
    vh::Ref<vh::DisplayObject> goldMC_;
    vh::Ref<vh::TextField> missionsTF_;
};

}  // namespace varnholt
