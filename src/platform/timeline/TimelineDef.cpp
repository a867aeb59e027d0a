/*
 * Looks up a timeline's scripts and labels by frame number or by name. The two binary searches
 * need the labels sorted by frame.
 */
#include "platform/timeline/TimelineDef.h"

#include <algorithm>

namespace vh {

const std::vector<FrameAction>& TimelineDef::scriptAt(int frame) const {
    // Gives the out-of-range case something to return by reference.
    static const std::vector<FrameAction> none;
    if (frame < 1 || frame >= static_cast<int>(scripts_.size())) return none;
    return scripts_[static_cast<std::size_t>(frame)];
}

int TimelineDef::frameOfLabel(std::string_view name) const {
    for (const FrameLabel& l : labels_)
        if (l.name == name) return l.frame;
    return 0;
}

const FrameLabel* TimelineDef::labelAtOrBefore(int frame) const {
    // Steps back from the first label past the frame: with labels on 1, 5, 5 and 9, frame 6 gives
    // the second label on 5.
    auto after = std::upper_bound(labels_.begin(), labels_.end(), frame,
                                  [](int f, const FrameLabel& l) { return f < l.frame; });
    if (after == labels_.begin()) return nullptr;
    return &*(after - 1);
}

const FrameLabel* TimelineDef::labelOn(int frame) const {
    // Unlike labelAtOrBefore, this finds the first of several labels sharing a frame.
    auto at = std::lower_bound(labels_.begin(), labels_.end(), frame,
                               [](const FrameLabel& l, int f) { return l.frame < f; });
    if (at == labels_.end() || at->frame != frame) return nullptr;
    return &*at;
}

}  // namespace vh
