/*
 * Makes a one-shot out of FrameTask with a repeat limit of 1 and the delay as cadency: delay 3
 * skips two dispatches and fires on the third.
 */
#include "game/display/framer/DelayedTask.h"

#include "game/display/framer/FrameMaster.h"

namespace varnholt {

DelayedTask::DelayedTask(Function fn, int delay, std::string_view mode)
    : FrameTask(std::move(fn), 0, delay == 0 ? 1 : delay, 1,
                delay == 0 ? std::string_view(FrameMaster::GENERIC) : mode) {}

vh::Ref<DelayedTask> DelayedTask::create(Function fn, int delay, std::string_view mode) {
    return std::static_pointer_cast<DelayedTask>(
        start(vh::Ref<FrameTask>(new DelayedTask(std::move(fn), delay, mode)), true));
}

}  // namespace varnholt
