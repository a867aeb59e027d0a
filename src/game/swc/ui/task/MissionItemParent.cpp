/*
 * Plays the row's two slides as stretches of one timeline and calls the matching callback at the
 * end of each; the stamp is left to the inner display.
 */
#include "game/swc/ui/task/MissionItemParent.h"

#include "game/swc/ui/task/TaskUpgradeItemParent.h"
#include "game/ui/ScreenParts.h"

namespace varnholt {

namespace {
// The slot is emptied before the call, because the callback may start another slide and keep a new
// callback there.
void fire(std::function<void()>& kept) {
    auto fn = std::move(kept);
    kept = nullptr;
    if (fn) fn();
}
}  // namespace

void MissionItemParent::onSymbolBuilt() {
    insideItem_ = ScreenParts::find<TaskUpgradeItemParent>(*this, "MissionItem", "insideItem");
    setFrameScript(CLOSED, [this] {
        stop();
        fire(shownComplete_);
    });
    setFrameScript(OPENED, [this] {
        stopAt(1);
        fire(showComplete_);
    });
}

void MissionItemParent::shown(std::function<void()> shownComplete) {
    shownComplete_ = std::move(shownComplete);
    playFrom("shown");
}

void MissionItemParent::show(std::function<void()> showComplete) {
    showComplete_ = std::move(showComplete);
    playFrom("show");
}

void MissionItemParent::imgMcShown(std::function<void()> done) {
    // Without an inner display there is no stamp to wait for, so the callback runs at once and the
    // caller's chain goes on.
    if (!insideItem_) {
        if (done) done();
        return;
    }
    insideItem_->shown(std::move(done));
}

void MissionItemParent::dropCallbacks() {
    shownComplete_ = nullptr;
    showComplete_ = nullptr;
    if (insideItem_) insideItem_->dropCallbacks();
}

}  // namespace varnholt
