#pragma once

#include <string_view>

#include "game/display/framer/FrameTask.h"

namespace varnholt {

// A frame task that runs its function once, on the delay-th dispatch of its mode after its
// creation, and is off from then on. Frames of other modes are not counted, so a delay made
// during play stops counting while the game is paused.
//
// A delay of 0 runs at the next dispatch of "generic" (later in the same frame when made by
// a "tween" or current-mode task, in the next frame otherwise), whatever mode was given. A
// negative delay runs at the first frame of its mode, like a delay of 1.
//
// The owner cancels it with setEnabled(false); switching a fired task on again runs it once
// more, one delay later.
class DelayedTask : public FrameTask {
public:
    static vh::Ref<DelayedTask> create(Function fn, int delay = 1, std::string_view mode = {});

private:
    DelayedTask(Function fn, int delay, std::string_view mode);
};

}  // namespace varnholt
