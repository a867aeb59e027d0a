#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/timeline/TimelineDef.h"

namespace vh {

// Assembles a TimelineDef. Frames, labels and key frames out of range are reported on
// stderr and dropped, so a built timeline is always consistent; the symbol loader checks
// its files before and never triggers these messages.
class TimelineBuilder {
public:
    explicit TimelineBuilder(int totalFrames, std::string symbolName = {});

    TimelineBuilder& label(std::string name, int frame);
    // Appends a step to the art's script of the frame.
    TimelineBuilder& script(int frame, FrameAction action);
    // Appends a child above the ones added before. A lastFrame of 0 means the last frame.
    TimelineBuilder& child(TimelineTrack track);

    Ref<const TimelineDef> build();

private:
    void report(const std::string& what) const;
    TimelineDef def_;
};

}  // namespace vh
