#pragma once

#include "game/interfaceUtils/achievements/AchievementClip.h"
#include "game/interfaceUtils/achievements/MissionVO.h"
#include "platform/core/Event.h"

namespace varnholt {

class CurrentMissionsScreen;

// An entry of the list of chosen missions: the achievement entry's parts plus a "reward"
// text and the buy button "bt_buyMission". Its timeline has the sections "show" (the entry
// arrives), "shown" (it stands) and "completed" (it finishes, and sends "destroy" at its
// end, on which the entry sends "finishShowing" on itself and takes itself away).
//
// The entry as a whole takes no presses; its buy button does, once enabled. Buying marks the
// mission achieved: "checkIfRemove" (with the mission's key), then "updateMissions" and
// "missionBought" on the bus.
//
// Lifetime: destroy() ends its bus listening and the buy button, so nothing reaches an entry
// that is gone.
class MissionClip : public AchievementClip {
public:
    static constexpr const char* FINISH_SHOWING = "finishShowing";

    // The list screen of the entry, if any.
    CurrentMissionsScreen* myMaster = nullptr;

    void init() override;
    void update(const vh::Ref<AchievementVO>& item = nullptr) override;
    // The entry arrives ("show"); before init, init plays it.
    void show(bool unused = false) override;
    // The entry stands ("shown"); before init, init plays it.
    void show2(bool unused = false);
    void showCompleted();
    void checkIfCanBeBought(bool enable);
    void buyMe();
    void destroy() override;

    vh::Ref<MissionVO> mission() const { return std::dynamic_pointer_cast<MissionVO>(infos); }
    const vh::Ref<BasicButton>& buyButton() const { return buyButton_; }

private:
    void onMissionBought(vh::Event& e);
    void onDestroyEvent(vh::Event& e);
    void playIfLabelled(const char* label);

    bool standing_ = false;
    bool ended_ = false;
    vh::Ref<BasicButton> buyButton_;
};

}  // namespace varnholt
