/*
 * Drives the program frame by frame: queued input and timers go out first, then the hooks, the
 * stage's advance and the drawing. Sources post into one queue while another is being delivered,
 * which keeps the events of a frame apart from those they cause. The clock ties the parts
 * together, as it stamps events, releases timers and paces the loop.
 */
#include "platform/app/Application.h"

#include <chrono>
#include <thread>

#include "platform/app/EventSource.h"
#include "platform/app/Presenter.h"
#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Keyboard.h"
#include "platform/display/Stage.h"

namespace vh {

namespace {
constexpr std::size_t QUEUE_RESERVE = 64;
constexpr double DEFAULT_FRAME_RATE = 45;
}  // namespace

Application::Application(Ref<Stage> stage, Clock& clock) : stage_(std::move(stage)), clock_(clock) {
    // The two queues trade places each frame, so both get the reserve.
    pending_.reserve(QUEUE_RESERVE);
    delivering_.reserve(QUEUE_RESERVE);
}

void Application::addFrameHook(HookPhase phase, std::string name, std::function<void()> fn) {
    hooks_.push_back({phase, std::move(name), std::move(fn)});
}

void Application::post(const InputEvent& event) {
    pending_.push_back(event);
    // The source's own time is overwritten, so that events and timers are compared on the same
    // clock.
    pending_.back().timeMs = clock_.nowMs();
}

double Application::frameIntervalMs() const {
    double rate = stage_->frameRate();
    // Written as a negation so that NaN falls back too, as zero and negative rates do. The default
    // of 45 gives about 22.2 ms.
    if (!(rate > 0)) rate = DEFAULT_FRAME_RATE;
    return 1000.0 / rate;
}

void Application::runFrame() {
    ++frame_;
    deliverInputAndTimers();
    runHooks(HookPhase::notices);
    advanceStage();
    runHooks(HookPhase::afterAdvance);
    present();
}

std::uint64_t Application::run(std::uint64_t maxFrames) {
    std::uint64_t ran = 0;
    // The flag is read between frames only: a quit during input still lets that frame advance,
    // draw and wait.
    while (!quitting_ && (maxFrames == 0 || ran < maxFrames)) {
        runFrame();
        ++ran;
        waitForNextFrame();
    }
    return ran;
}

void Application::deliverInputAndTimers() {
    if (source_) source_->poll(*this, frame_);
    // Swap so that events posted while these are delivered wait for the next frame.
    delivering_.swap(pending_);
    for (const InputEvent& e : delivering_) {
        // Timers due before an event run ahead of it. With events at 5 and 12 ms and a timer due
        // at 8, the order is event, timer, event; the call after the loop delivers the timers
        // still due.
        clock_.deliverTimersBefore(e.timeMs);
        deliver(e);
    }
    // Clearing keeps the capacity, which the next swap hands back to the posting side.
    delivering_.clear();
    clock_.deliverTimers();
}

void Application::deliver(const InputEvent& e) {
    using K = InputEvent::Kind;
    Stage& stage = *stage_;
    switch (e.kind) {
    case K::press:
        pressed_ = true;
        lastX_ = e.x;
        lastY_ = e.y;
        stage.pointerDown(e.x, e.y);
        break;
    case K::release:
        pressed_ = false;
        lastX_ = e.x;
        lastY_ = e.y;
        stage.pointerUp(e.x, e.y);
        break;
    case K::move:
        lastX_ = e.x;
        lastY_ = e.y;
        stage.pointerMove(e.x, e.y);
        break;
    case K::cancel:
        // Passed on only during a press, so a stray cancel does not reach the stage.
        if (pressed_) stage.pointerCancel();
        pressed_ = false;
        break;
    case K::keyDown: {
        const bool prevented = stage.keyDown(static_cast<unsigned>(e.code));
        // The back key's own action is to leave the application; the game prevents it.
        if (!prevented && e.code == static_cast<int>(Keyboard::BACK)) quit();
        // Backspace's own action is to delete the last character typed into the focused field.
        if (!prevented && e.code == static_cast<int>(Keyboard::BACKSPACE)) stage.textBackspace();
        // Enter's own action ends the edit of the focused field (a line break in a multiline one).
        if (!prevented && e.code == static_cast<int>(Keyboard::ENTER)) stage.textEnter();
        break;
    }
    case K::keyUp:
        stage.keyUp(static_cast<unsigned>(e.code));
        break;
    case K::text:
        stage.textInput(e.text);
        break;
    case K::activate:
        setActive(true);
        break;
    case K::deactivate:
        setActive(false);
        break;
    case K::quit:
        quit();
        break;
    }
}

void Application::setActive(bool active) {
    // Repeated notices of the same state stop here, and listeners get one event per change.
    if (active == active_) return;
    active_ = active;
    // A press that loses its window never sees its release: end it here.
    if (!active) {
        pressed_ = false;
        stage_->cancelAll();
    }
    // Sent after the press has been cancelled, so listeners to the deactivation find no press in
    // progress.
    Event event(active ? DisplayEvents::ACTIVATE : DisplayEvents::DEACTIVATE);
    stage_->dispatchEvent(event);
}

void Application::runHooks(HookPhase phase) {
    // A hook must not add hooks: growing the vector would invalidate this loop's iterators.
    for (Hook& h : hooks_)
        if (h.phase == phase) h.fn();
}

void Application::advanceStage() { stage_->advanceFrame(); }

void Application::present() {
    if (presenter_) presenter_->present(*stage_, frame_);
}

void Application::waitForNextFrame() {
    const double interval = frameIntervalMs();
    if (headless_) {
        // Virtual time moves by one interval without sleeping, so headless runs go as fast as the
        // work allows.
        clock_.advance(interval);
        return;
    }
    const double now = clock_.nowMs();
    // A small delay is made up, a large one forgiven. With an interval of 20 and a frame due at
    // 100, arriving at 105 keeps the schedule and waits 15 until 120. Arriving at 130 restarts it
    // there and waits the full 20, which avoids a burst of hurried frames. The initial -1 starts
    // the schedule at the current time.
    if (nextFrameAtMs_ < 0 || now - nextFrameAtMs_ > interval) nextFrameAtMs_ = now;
    nextFrameAtMs_ += interval;
    const double wait = nextFrameAtMs_ - now;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
}

}  // namespace vh
