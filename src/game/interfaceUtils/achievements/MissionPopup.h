#pragma once

#include "game/interfaceUtils/achievements/MissionVO.h"
#include "game/interfaceUtils/achievements/RegisteredPopup.h"

namespace varnholt {

class MissionsManager;

// Announces each mission as it is achieved: made, it takes over the missions' pop-up
// registration; the picture goes to the frame labelled with the mission's icon name.
// The latest pop-up made is the one announced to; it gives the registration up when
// disposed or destroyed.
class MissionPopup : public RegisteredPopup<MissionsManager, MissionVO> {
public:
    MissionPopup();
    ~MissionPopup() override;

    void showMission(const vh::Ref<MissionVO>& mission) { announce(mission); }

protected:
    std::string pictureLabel(const AchievementVO& goal) const override { return goal.iconName; }
};

}  // namespace varnholt
