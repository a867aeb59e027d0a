#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

class TaskUpgradeItemParent;

// The sliding mission row: its display (`insideItem`, child 1) slides out when a mission is
// finished ("shown", ends at frame 10) and slides in with the next one ("show", ends at
// frame 20 and rests on frame 1). Each animation calls the callback it was handed at its
// end; the screens chain them into a mission's finishing.
class MissionItemParent : public vh::TimelineClip {
public:
    static constexpr int CLOSED = 10;
    static constexpr int OPENED = 20;

    void onSymbolBuilt() override;
    void shown(std::function<void()> shownComplete);
    void show(std::function<void()> showComplete = {});
    // The icon plays its stamp; `done` (may be empty) follows.
    void imgMcShown(std::function<void()> done);
    // Drops the kept callbacks, the icon's too (the row's screen is going).
    void dropCallbacks();

    const vh::Ref<TaskUpgradeItemParent>& insideItem() const { return insideItem_; }

private:
    vh::Ref<TaskUpgradeItemParent> insideItem_;
    std::function<void()> shownComplete_, showComplete_;
};

}  // namespace varnholt
