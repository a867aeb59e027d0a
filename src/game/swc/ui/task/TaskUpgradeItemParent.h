#pragma once

#include <functional>

#include "game/interfaceUtils/achievements/MissionVO.h"
#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace vh {
class TextField;
}

namespace varnholt {

class ImageMcParent;

// The mission display inside a mission row: the icon, the description with its progress,
// the reward and the skip tag with its price (three times the reward).
class TaskUpgradeItemParent : public vh::Sprite {
public:
    static constexpr int SKIP_FACTOR = 3;

    void onSymbolBuilt() override;
    // Shows `mission`; an absent one changes nothing.
    void updateVO(const vh::Ref<MissionVO>& mission);
    // The icon plays its stamp; `shownComplete` (may be empty) follows.
    void shown(std::function<void()> shownComplete);
    // Drops the icon's kept callback.
    void dropCallbacks();
    // Shows or hides the skip tag and its price (a mission that cannot be skipped).
    void setSkippable(bool skippable);

    const vh::Ref<MissionVO>& missionVO() const { return missionVO_; }

private:
    vh::Ref<MissionVO> missionVO_;
    vh::Ref<vh::TextField> skipCostTF_, introTF_, costTF_;
    vh::Ref<vh::DisplayObject> costBtn_;
    vh::Ref<ImageMcParent> imageMC_;
};

}  // namespace varnholt
