#pragma once

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// The lives bar: one frame per stored armour level (frame = level + 1), stopped. Its fill is
// a mask found by position inside the frame's art (first child, its second child, that one's
// third child), found again after every change of frame.
class HudLvMCParent : public vh::TimelineClip {
public:
    void onSymbolBuilt() override;
    // A full bar at the stored armour level: maxNum from the armour line, the frame of the
    // level.
    void reset();
    // Fill = lives / maxNum (not bounded: more lives than the maximum overfill it).
    void updateBlood(int lives);
    double fill() const;

    int maxNum = 3;

private:
    void findMask();

    vh::Ref<vh::DisplayObject> mask_;
};

}  // namespace varnholt
