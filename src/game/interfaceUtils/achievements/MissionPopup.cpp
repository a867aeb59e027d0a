#include "game/interfaceUtils/achievements/MissionPopup.h"

#include "game/interfaceUtils/achievements/MissionsManager.h"

namespace varnholt {

MissionPopup* MissionPopup::registered_ = nullptr;

MissionPopup::MissionPopup() {
    registered_ = this;
    MissionsManager::registerPopupClip([](const vh::Ref<MissionVO>& mission) {
        if (registered_) registered_->showMission(mission);
    });
}

MissionPopup::~MissionPopup() { unregister(); }

void MissionPopup::showMission(const vh::Ref<MissionVO>& mission) { announce(mission); }

void MissionPopup::dispose() {
    unregister();
    AnnouncementPopup::dispose();
}

void MissionPopup::unregister() {
    if (registered_ != this) return;
    registered_ = nullptr;
    MissionsManager::registerPopupClip(nullptr);
}

}  // namespace varnholt
