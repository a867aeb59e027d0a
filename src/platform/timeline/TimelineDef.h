#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/timeline/FrameAction.h"
#include "platform/timeline/FrameLabel.h"
#include "platform/timeline/TimelineTrack.h"

namespace vh {

// The timeline of one symbol: frame count, labels, children and the art's frame scripts.
// One TimelineDef is shared by every instance of its symbol and never changes once built
// (make it with TimelineBuilder); an instance keeps only its playhead and live children.
class TimelineDef {
public:
    int totalFrames() const { return totalFrames_; }
    // The symbol's name, for messages; may be empty for timelines built by code.
    const std::string& symbolName() const { return symbolName_; }
    // In timeline order: by frame, labels of one frame in the order they were given.
    const std::vector<FrameLabel>& labels() const { return labels_; }
    const std::vector<TimelineTrack>& tracks() const { return tracks_; }

    // The art's script of a frame (empty when it has none, or out of range).
    const std::vector<FrameAction>& scriptAt(int frame) const;
    // The frame of the first label of that name, or 0 when there is none.
    int frameOfLabel(std::string_view name) const;
    // The last label at or before the frame, or nullptr.
    const FrameLabel* labelAtOrBefore(int frame) const;
    // The first label exactly on the frame, or nullptr.
    const FrameLabel* labelOn(int frame) const;

private:
    friend class TimelineBuilder;
    int totalFrames_ = 1;
    std::string symbolName_;
    std::vector<FrameLabel> labels_;
    std::vector<TimelineTrack> tracks_;
    std::vector<std::vector<FrameAction>> scripts_;  // index = frame
};

}  // namespace vh
