#pragma once

#include <array>
#include <vector>

#include "game/interfaceUtils/achievements/MissionVO.h"
#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class TextField;
class TimelineClip;
}  // namespace vh

namespace varnholt {

class DelayedTask;
class MissionItemParent;

// The missions tab: up to three rows of the chosen missions, a skip for three times a
// mission's reward, the finishing of missions achieved elsewhere, and the progress towards
// the final weapon (finished missions out of 41; at 41 the overlay opens once and the lock
// opens).
//
// A finish commits the mission at once (achieved, taken from its slot, the slots refilled
// and stored); its stamp and slide only show it, and they end with the tab. A skip writes
// the player record at once.
class TaskContentPanelParent : public vh::Sprite {
public:
    static constexpr int ALL_MISSIONS = 41;
    static constexpr int ROWS = 3;
    static constexpr int STAMP_PAUSE = 10;
    static constexpr int AUTO_FINISH_DELAY = 50;
    static constexpr int LOCK_OPENED = 6;
    static constexpr double ROW_X = 26;
    static constexpr double ROW_Y = 182;
    static constexpr double ROW_STEP = 94;
    static constexpr const char* FINAL_MISSION = "weaponLvMax";

    ~TaskContentPanelParent() override;
    void onSymbolBuilt() override;
    void initialPopulate();
    void update() {}
    // Ends the rows' presses, the pending steps and the animations' callbacks.
    void dispose();

    const vh::Ref<MissionItemParent>& missionItem(int i) const { return rows_[i]; }
    bool pressable(int i) const { return pressable_[i]; }
    const vh::Ref<vh::TextField>& progressText() const { return progressText_; }
    const vh::Ref<vh::TimelineClip>& lock() const { return lockMC_; }

private:
    void progress();
    void finalMissionRule(int row, const MissionVO& mission);
    void setPressable(int row, bool on);
    void onClick(vh::Event& e);
    void finish(int row, vh::Ref<MissionVO> mission);
    void refill(int row);
    void later(int frames, std::function<void()> fn);
    bool shownByAnyRow(const MissionVO& mission) const;

    std::array<vh::Ref<MissionItemParent>, ROWS> rows_{};
    std::array<bool, ROWS> pressable_{};
    std::vector<vh::Ref<DelayedTask>> pending_;
    vh::Ref<vh::DisplayObject> progressBar_;
    vh::Ref<vh::TextField> progressText_;
    vh::Ref<vh::TimelineClip> lockMC_;
    bool disposed_ = false;
};

}  // namespace varnholt
