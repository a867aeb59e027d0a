#pragma once

#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/timeline/TimelineBuilder.h"

namespace vh::test {

// Steps 2 and 4 of a display frame on a tree (step 3, the per-frame event, is the caller's).
inline void stepFrame(DisplayObject& root) {
    root.advanceTimelines();
    root.runFrameScripts();
}

inline TimelineTrack track(std::string name, int first, int last, PlacementKeys keys = {}, Placement at = {}) {
    TimelineTrack t;
    t.name = name;
    t.make = [] { return make<Shape>(); };
    t.firstFrame = first;
    t.lastFrame = last;
    t.placement = at;
    t.keys = std::move(keys);
    return t;
}

inline std::vector<std::string> childNames(const DisplayObjectContainer& c) {
    std::vector<std::string> names;
    for (const auto& child : c.children()) names.push_back(child->name());
    return names;
}

}  // namespace vh::test
