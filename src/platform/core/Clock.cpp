/*
 * Keeps one time line, real or virtual, and fires the running timers against it. Due times are
 * points on that line, so a switch of clock shifts them to the new zero. The clock holds plain
 * pointers to timers it does not own, and marks those left as stopped when it is destroyed.
 */
#include "platform/core/Clock.h"

#include <algorithm>

#include "platform/core/Timer.h"

namespace vh {

Clock::Clock() : realStart_(std::chrono::steady_clock::now()) { timers_.reserve(16); }

Clock::~Clock() {
    for (Timer* t : timers_) t->running_ = false;
}

Clock& Clock::shared() {
    static Clock clock;
    return clock;
}

void Clock::useVirtualTime(std::int64_t startWallMs) {
    // Read before the switch, since nowMs() depends on virtual_. A timer due at 1500 when now is
    // 1200 becomes due at 300.
    double now = nowMs();
    virtual_ = true;
    virtualNow_ = 0;
    virtualWallStart_ = startWallMs;
    for (Timer* t : timers_) t->due_ -= now;
}

void Clock::useRealTime() {
    double now = nowMs();
    virtual_ = false;
    realStart_ = std::chrono::steady_clock::now();
    for (Timer* t : timers_) t->due_ -= now;
}

double Clock::nowMs() const {
    if (virtual_) return virtualNow_;
    auto d = std::chrono::steady_clock::now() - realStart_;
    return std::chrono::duration<double, std::milli>(d).count();
}

std::int64_t Clock::wallMs() const {
    if (virtual_) return virtualWallStart_ + static_cast<std::int64_t>(virtualNow_);
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void Clock::advance(double ms) {
    if (virtual_ && ms > 0) virtualNow_ += ms;
}

void Clock::deliverTimers() { fireDue(nowMs(), true); }

// A timeMs ahead of the clock is cut to now, so no tick fires early.
void Clock::deliverTimersBefore(double timeMs) { fireDue(std::min(timeMs, nowMs()), false); }

void Clock::fireDue(double limitMs, bool inclusive) {
    for (;;) {
        // The search starts afresh after each tick, because a handler may have changed timers_.
        // The limit stays fixed, and the loop ends only when no timer is within it, so fire() must
        // stop the timer or move its due time on.
        Timer* next = nullptr;
        for (Timer* t : timers_) {
            if (inclusive ? t->due_ > limitMs : t->due_ >= limitMs) continue;
            if (!next || t->due_ < next->due_ ||
                (t->due_ == next->due_ && t->sequence_ < next->sequence_))
                next = t;
        }
        if (!next) return;
        next->fire();
    }
}

double Clock::nextDueMs() const {
    double best = -1;
    for (const Timer* t : timers_)
        if (best < 0 || t->due_ < best) best = t->due_;
    return best;
}

void Clock::add(Timer* t) {
    t->sequence_ = nextSequence_++;
    timers_.push_back(t);
}

void Clock::remove(Timer* t) {
    auto it = std::find(timers_.begin(), timers_.end(), t);
    if (it != timers_.end()) timers_.erase(it);
}

}  // namespace vh
