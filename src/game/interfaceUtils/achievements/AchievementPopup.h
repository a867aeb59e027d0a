#pragma once

#include "game/interfaceUtils/achievements/RegisteredPopup.h"

namespace varnholt {

class AchievementsManager;

// Announces each achievement as it is won: made, it takes over the achievements' pop-up
// registration; the picture goes to the frame labelled with the achievement's key. The
// latest pop-up made is the one announced to; it gives the registration up when disposed
// or destroyed.
class AchievementPopup : public RegisteredPopup<AchievementsManager, AchievementVO> {
public:
    AchievementPopup();
    ~AchievementPopup() override;

    void showAchievement(const vh::Ref<AchievementVO>& achievement) { announce(achievement); }

protected:
    std::string pictureLabel(const AchievementVO& goal) const override { return goal.title; }
};

}  // namespace varnholt
