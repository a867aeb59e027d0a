#include "game/display/framer/FrameTask.h"

#include "game/display/framer/FrameMaster.h"

namespace varnholt {

FrameMaster* FrameTask::master = nullptr;

FrameMaster& FrameTask::scheduler() { return master ? *master : FrameMaster::instance(); }

FrameTask::Step FrameTask::chooseStep(int repeats, int cadency) {
    if (repeats != 0) return cadency > 1 ? &FrameTask::ta : &FrameTask::tr;
    return cadency > 1 ? &FrameTask::tc : &FrameTask::tp;
}

FrameTask::FrameTask(Function fn, unsigned priority, int cadency, int repeats, std::string_view mode)
    : ts(std::move(fn)) {
    p = static_cast<int>(priority);
    r = repeats;
    c = cd = cadency > 1 ? cadency : 1;
    step_ = chooseStep(r, c);
    mode_ = mode.empty() ? scheduler().currentMode() : std::string(mode);
}

FrameTask::~FrameTask() = default;

vh::Ref<FrameTask> FrameTask::create(Function fn, bool enabled, unsigned priority, int cadency,
                                     int repeats, std::string_view mode) {
    return start(vh::Ref<FrameTask>(new FrameTask(std::move(fn), priority, cadency, repeats, mode)),
                 enabled);
}

vh::Ref<FrameTask> FrameTask::start(vh::Ref<FrameTask> task, bool enabled) {
    task->setEnabled(enabled);
    task->cr = 0;
    return task;
}

void FrameTask::setEnabled(bool value) {
    if (value == enabled_) {
        // A task that is off can still be registered (a mode or priority given while it was
        // off); switching it off again releases it, so an owner that ends with its task off
        // is not kept alive by the scheduler.
        if (!value && registeredIn_) scheduler().removeTaskFromList(*this);
        return;
    }
    enabled_ = value;
    if (value)
        scheduler().addTaskToList(*this);
    else
        scheduler().removeTaskFromList(*this);
}

void FrameTask::setMode(std::string_view name) {
    FrameMaster& s = scheduler();
    s.removeTaskFromList(*this);
    mode_ = std::string(name);
    s.addTaskToList(*this);
}

void FrameTask::setPriority(unsigned value) {
    p = static_cast<int>(value);
    FrameMaster& s = scheduler();
    s.removeTaskFromList(*this);
    s.addTaskToList(*this);
}

void FrameTask::setCadency(int value) {
    if (value > 1 && c <= 1)
        step_ = r != 0 ? &FrameTask::ta : &FrameTask::tc;
    else if (value <= 1 && c > 1)
        step_ = r != 0 ? &FrameTask::tr : &FrameTask::tp;
    c = cd = value;
}

void FrameTask::reset() {
    cd = c;
    cr = 0;
}

void FrameTask::execute(vh::Event*) {
    if (enabled_) (this->*step_)();
}

namespace {

// Runs the task's function so that the function may replace it (ts = ...) from inside
// itself: the running callable is moved out first, so replacing ts never destroys it midway.
// Moving a std::function does not allocate.
void runFunction(FrameTask::Function& ts) {
    if (!ts) return;
    FrameTask::Function running = std::move(ts);
    ts = nullptr;
    running();
    if (!ts) ts = std::move(running);
}

}  // namespace

void FrameTask::tp() { runFunction(ts); }

void FrameTask::tc() {
    if (--cd <= 0) {
        cd = c;
        runFunction(ts);
    }
}

void FrameTask::tr() {
    if (++cr >= r) setEnabled(false);
    runFunction(ts);
}

void FrameTask::ta() {
    if (--cd <= 0) {
        cd = c;
        if (++cr >= r) setEnabled(false);
        runFunction(ts);
    }
}

}  // namespace varnholt
