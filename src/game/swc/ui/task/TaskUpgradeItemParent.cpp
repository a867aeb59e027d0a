/*
 * Shows one mission in the drawn parts and passes the stamp on to the icon. The mission is kept
 * after updateVO, and the tab reads it back to price a skip and to see which missions are on show.
 */
#include "game/swc/ui/task/TaskUpgradeItemParent.h"

#include "game/management/FPI.h"
#include "game/swc/ui/task/ImageMcParent.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/TextField.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "TaskUpgradeItem";
}

void TaskUpgradeItemParent::onSymbolBuilt() {
    skipCostTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "skipCostTF");
    introTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "introTF");
    costTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "costTF");
    costBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "costBtn");
    imageMC_ = ScreenParts::find<ImageMcParent>(*this, NAME, "imageMC");
}

void TaskUpgradeItemParent::updateVO(const vh::Ref<MissionVO>& mission) {
    if (!mission) return;
    missionVO_ = mission;
    // The same product that the tab charges: a reward of 500 shows 1500.
    if (skipCostTF_) skipCostTF_->setText(std::to_string(static_cast<long long>(mission->reward) * SKIP_FACTOR));
    if (costTF_) costTF_->setText(std::to_string(mission->reward));
    if (introTF_) introTF_->setText(FPI::getMissionInfo(*mission).description);
    if (imageMC_) {
        // Puts the icon back at the start of the stamp, away from the end where a finished mission
        // left it.
        imageMC_->stopAt("shown");
        if (auto picture = std::dynamic_pointer_cast<vh::TimelineClip>(imageMC_->getChildAt(1)))
            picture->stopAt(mission->iconName);
    }
}

void TaskUpgradeItemParent::shown(std::function<void()> shownComplete) {
    // Without an icon the callback runs at once, or the tab's finishing chain would stop here.
    if (!imageMC_) {
        if (shownComplete) shownComplete();
        return;
    }
    imageMC_->shown(std::move(shownComplete));
}

void TaskUpgradeItemParent::dropCallbacks() {
    if (imageMC_) imageMC_->dropCallback();
}

// Changes only what is seen; the tab switches the presses themselves in setPressable.
void TaskUpgradeItemParent::setSkippable(bool skippable) {
    if (costBtn_) costBtn_->setVisible(skippable);
    if (skipCostTF_) skipCostTF_->setVisible(skippable);
}

}  // namespace varnholt
