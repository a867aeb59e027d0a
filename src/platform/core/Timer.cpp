#include "platform/core/Timer.h"

#include <algorithm>

#include "platform/core/Clock.h"

namespace vh {

namespace {
constexpr double MIN_DELAY_MS = 1.0;
// Ticks more than this far behind the clock are dropped rather than fired in a burst.
constexpr double MAX_LAG_MS = 1000.0;
}

Timer::Timer(double delayMs, int repeatCount) : Timer(delayMs, repeatCount, Clock::shared()) {}

Timer::Timer(double delayMs, int repeatCount, Clock& clock)
    : clock_(clock), delay_(std::max(delayMs, MIN_DELAY_MS)), repeatCount_(std::max(repeatCount, 0)) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (running_) return;
    running_ = true;
    due_ = clock_.nowMs() + delay_;
    clock_.add(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    clock_.remove(this);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::setDelay(double ms) {
    double old = delay_;
    delay_ = std::max(ms, MIN_DELAY_MS);
    if (running_) due_ += delay_ - old;
}

void Timer::setRepeatCount(int count) {
    repeatCount_ = std::max(count, 0);
    if (repeatCount_ > 0 && currentCount_ >= repeatCount_) stop();
}

void Timer::fire() {
    ++currentCount_;
    const bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    if (last) {
        stop();
    } else {
        due_ += delay_;
        const double now = clock_.nowMs();
        if (due_ + MAX_LAG_MS < now) due_ = now + delay_;
    }
    // The events are members: a handler that destroys this timer ends the delivery here,
    // so dispatch through notifyListeners, which reports that.
    beginDispatch(timerEvent_, this);
    if (!notifyListeners(timerEvent_)) return;
    if (last) {
        beginDispatch(completeEvent_, this);
        notifyListeners(completeEvent_);
    }
}

}  // namespace vh
