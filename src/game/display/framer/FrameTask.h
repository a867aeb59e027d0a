#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace varnholt {

class FrameMaster;

// One unit of per-frame work, bound to one scheduler mode.
//
// Creating a task starts it: the scheduler keeps a strong reference to every registered
// (enabled) task, so a caller keeps the returned Ref only to switch the task off, move it to
// another mode or give it another function later. An owner that ends switches its tasks off;
// a task that is off is held by nobody but its owner and costs nothing per frame.
//
// Within a mode, tasks run in the order in which they were registered: switching a task on,
// giving it a mode or giving it a priority puts it at the end of its mode's order (the
// priority's value orders nothing).
//
// Every member may be called from inside a running task, the task's own included; changes
// of registration take effect at the next dispatch of the mode concerned.
class FrameTask : public std::enable_shared_from_this<FrameTask> {
public:
    using Function = std::function<void()>;

    // A task of `mode`, or of the scheduler's current mode when `mode` is empty. A cadency
    // of 1 or less runs on every frame of the mode; repeats 0 means no limit.
    static vh::Ref<FrameTask> create(Function fn, bool enabled = true, unsigned priority = 0,
                                     int cadency = 1, int repeats = 0, std::string_view mode = {});

    virtual ~FrameTask();
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;

    // The function run by the step; may be replaced at any time, even from inside itself.
    Function ts;
    // The stored priority (see setPriority).
    int p = 0;
    // Cadency: the task runs on every c-th frame of its mode.
    int c = 1;
    // Frames left until the next run of a counted task.
    int cd = 1;

    bool enabled() const { return enabled_; }
    // Registers (true, at the end of its mode's order) or unregisters (false) the task; the
    // counters are kept, so a counted task switched on again continues its countdown.
    // Switching off a task that is off but registered (by setMode or setPriority) unregisters
    // it; switching on a task that is on changes nothing.
    void setEnabled(bool value);

    const std::string& mode() const { return mode_; }
    // Moves the task to the end of the order of `name`, whether it is on or not.
    void setMode(std::string_view name);

    unsigned priority() const { return static_cast<unsigned>(p); }
    // Stores the value and moves the task to the end of its mode's order.
    void setPriority(unsigned value);

    int cadency() const { return c; }
    // Switches between the counted and the plain steps as the cadency crosses 1; c and cd
    // both take the value as given (0 included).
    void setCadency(int value);

    void setTask(Function fn) { ts = std::move(fn); }

    // Restarts the countdown and the count of runs.
    void reset();

    // The scheduler's entry: runs the step when the task is enabled, else does nothing.
    void execute(vh::Event* event = nullptr);

    // The four steps; one of them is chosen from the repeat limit and the cadency.
    void tp();
    void tc();
    void tr();
    void ta();

    // The scheduler tasks register with; set by the scheduler's constructor.
    static FrameMaster* master;

protected:
    FrameTask(Function fn, unsigned priority, int cadency, int repeats, std::string_view mode);
    // Finishes construction once the task is owned by a Ref: the registration needs it.
    static vh::Ref<FrameTask> start(vh::Ref<FrameTask> task, bool enabled);

    // Repeat limit (0: none) and runs counted towards it.
    int r = 0;
    int cr = 0;

private:
    friend class FrameMaster;
    using Step = void (FrameTask::*)();

    static Step chooseStep(int repeats, int cadency);
    static FrameMaster& scheduler();

    Step step_ = &FrameTask::tp;
    bool enabled_ = false;
    std::string mode_;

    // Registration bookkeeping owned by the scheduler: the list the task is registered in
    // (null when it is not) and its slot there.
    void* registeredIn_ = nullptr;
    std::size_t slot_ = 0;
};

}  // namespace varnholt
