#include "game/interfaceUtils/achievements/AchievementPopup.h"

#include "game/interfaceUtils/achievements/AchievementsManager.h"

namespace varnholt {

AchievementPopup* AchievementPopup::registered_ = nullptr;

AchievementPopup::AchievementPopup() {
    registered_ = this;
    AchievementsManager::registerPopupClip([](const vh::Ref<AchievementVO>& achievement) {
        if (registered_) registered_->showAchievement(achievement);
    });
}

AchievementPopup::~AchievementPopup() { unregister(); }

void AchievementPopup::showAchievement(const vh::Ref<AchievementVO>& achievement) { announce(achievement); }

void AchievementPopup::dispose() {
    unregister();
    AnnouncementPopup::dispose();
}

void AchievementPopup::unregister() {
    if (registered_ != this) return;
    registered_ = nullptr;
    AchievementsManager::registerPopupClip(nullptr);
}

}  // namespace varnholt
