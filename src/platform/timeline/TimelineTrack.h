#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/timeline/Placement.h"

namespace vh {

class DisplayObject;

// One child of a timeline: it exists on the frames firstFrame..lastFrame, is made anew by
// `make` each time the timeline enters its range from outside, and stands at `placement`,
// or, when it has key frames, at the placement blended linearly between the keys around
// the current frame (held after the last key).
struct TimelineTrack {
    std::string name;
    std::function<Ref<DisplayObject>()> make;
    int firstFrame = 1;
    int lastFrame = 1;
    Placement placement;
    // Sorted by frame, inside the range; after TimelineBuilder::build the first key is on
    // firstFrame whenever there are keys at all.
    PlacementKeys keys;
    bool visible = true;

    bool covers(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
    bool animated() const { return keys.size() > 1; }
    // O(log keys); allocates nothing.
    Placement placementAt(int frame) const;
};

}  // namespace vh
