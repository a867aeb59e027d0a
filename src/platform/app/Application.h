#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/InputEvent.h"
#include "platform/core/Ref.h"

namespace vh {

class Clock;
class EventSource;
class Presenter;
class Stage;

// The frame loop. Each display frame runs, in this order:
//   1. input and window notices posted since the last frame, merged in arrival order with
//      the clock's timer ticks; then the platform notices of the `notices` hooks (loaded
//      files, finished sounds, time-based tweens);
//   2-4. the stage advances its clips, dispatches the per-frame event and runs frame
//      scripts (Stage::advanceFrame); then the `afterAdvance` hooks (property watchers);
//   5. the presenter draws the stage.
// Headless, the clock is virtual and advances by 1000 / frame rate after every frame; in a
// window the loop waits for the real time of the next frame. The frame rate is the stage's
// and may change at any time: the next frame's interval uses the new rate.
//
// Once warm, a frame allocates nothing in the loop itself.
class Application {
public:
    enum class HookPhase { notices, afterAdvance };

    Application(Ref<Stage> stage, Clock& clock);

    Stage& stage() { return *stage_; }
    Clock& clock() { return clock_; }

    // Neither is owned; both must outlive the loop. Without a presenter nothing is drawn.
    void setEventSource(EventSource* source) { source_ = source; }
    void setPresenter(Presenter* presenter) { presenter_ = presenter; }
    // Headless runs do not wait between frames; their clock must be virtual.
    void setHeadless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }

    // Hooks run in the order they were added within their phase. Add them before the loop
    // runs; the name is for diagnostics.
    void addFrameHook(HookPhase phase, std::string name, std::function<void()> fn);

    // Queues an event for step 1 of the next frame. Called by event sources.
    void post(const InputEvent& event);

    // One display frame, as above.
    void runFrame();
    // Runs frames until quit() or, when maxFrames > 0, that many frames. Returns the number
    // of frames run.
    std::uint64_t run(std::uint64_t maxFrames = 0);
    // Ends the loop at the end of the current frame; nothing is saved.
    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }

    // The number of the frame being run (from 1), or of the last one run.
    std::uint64_t frame() const { return frame_; }
    double frameIntervalMs() const;
    bool active() const { return active_; }

private:
    struct Hook {
        HookPhase phase;
        std::string name;
        std::function<void()> fn;
    };

    void deliverInputAndTimers();
    void deliver(const InputEvent& e);
    void runHooks(HookPhase phase);
    void advanceStage();
    void present();
    void waitForNextFrame();
    void setActive(bool active);

    Ref<Stage> stage_;
    Clock& clock_;
    EventSource* source_ = nullptr;
    Presenter* presenter_ = nullptr;
    bool headless_ = false;
    bool quitting_ = false;
    bool active_ = true;
    bool pressed_ = false;
    double lastX_ = 0;
    double lastY_ = 0;
    std::uint64_t frame_ = 0;
    double nextFrameAtMs_ = -1;
    std::vector<Hook> hooks_;
    std::vector<InputEvent> pending_;
    std::vector<InputEvent> delivering_;
};

}  // namespace vh
