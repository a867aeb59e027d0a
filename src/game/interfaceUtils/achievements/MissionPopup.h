#pragma once

#include "game/interfaceUtils/achievements/AnnouncementPopup.h"
#include "game/interfaceUtils/achievements/MissionVO.h"

namespace varnholt {

// Announces each mission as it is achieved: made, it takes over the missions' pop-up
// registration; the picture goes to the frame labelled with the mission's icon name.
// The latest pop-up made is the one announced to; it gives the registration up when
// disposed or destroyed.
class MissionPopup : public AnnouncementPopup {
public:
    MissionPopup();
    ~MissionPopup() override;

    void showMission(const vh::Ref<MissionVO>& mission);
    void dispose() override;

protected:
    std::string pictureLabel(const AchievementVO& goal) const override { return goal.iconName; }

private:
    void unregister();
    static MissionPopup* registered_;
};

}  // namespace varnholt
