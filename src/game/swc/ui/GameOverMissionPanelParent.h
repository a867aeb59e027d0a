#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/interfaceUtils/achievements/MissionVO.h"
#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace varnholt {

class DelayedTask;
class MissionItemParent;

// The run-end missions screen, opened by the end-of-run chain when a chosen mission was
// achieved: the player's gold, a mission row per chosen mission (last slot first, top to
// bottom, without skip prices) and a continue button that goes on to the debrief at once.
//
// Each row of an achieved mission plays its completion: a frame later the icon's stamp, ten
// frames after it the row slides out; then the mission leaves its slot, the slots are
// refilled and the row slides in with the first chosen mission that no row shows. The
// mission leaves its slot only at the end of that chain: a screen closed before it ends
// leaves the mission in its slot, and its completion plays again on the next such screen.
class GameOverMissionPanelParent : public vh::Sprite {
public:
    static constexpr int ROWS = 3;
    static constexpr int STAMP_DELAY = 1;
    static constexpr int STAMP_PAUSE = 10;
    static constexpr double ROW_X = 155;
    static constexpr double ROW_Y = 86;
    static constexpr double ROW_STEP = 86;

    ~GameOverMissionPanelParent() override;
    void onSymbolBuilt() override;
    // Makes and fills the rows, and starts the completion of each achieved mission.
    void initialPopulate();
    // Called by the shell as it removes the screen: ends the click listener, the pending
    // steps, the rows' callbacks and the gold counter's watch.
    void dispose();

    // Row i (0 at the top), or null when there are fewer chosen missions.
    const vh::Ref<MissionItemParent>& missionItem(int i) const { return rows_[i]; }

private:
    void onClick(vh::Event& e);
    void complete(int row, vh::Ref<MissionVO> mission);
    void replace(int row, const vh::Ref<MissionVO>& mission);
    bool shownByAnyRow(const MissionVO& mission) const;
    // Runs `fn` `frames` frames later, unless the screen is gone or disposed by then.
    void later(int frames, std::function<void(GameOverMissionPanelParent&)> fn);
    // Wraps a row's callback so that it reaches the screen only while it is up.
    std::function<void()> guarded(std::function<void(GameOverMissionPanelParent&)> fn);

    std::array<vh::Ref<MissionItemParent>, ROWS> rows_{};
    std::vector<vh::Ref<DelayedTask>> pending_;
    vh::Ref<vh::DisplayObject> continueBtn_;
    vh::Ref<vh::DisplayObject> goldMC_;
    bool disposed_ = false;
};

}  // namespace varnholt
