#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"

namespace vh {

class Clock;

// A timer on a Clock: after each delay it dispatches "timer"; with a repeat count, it stops
// after that many ticks and dispatches "timerEnd". Ticks are delivered between frames
// by the frame loop (Clock::deliverTimers), never during one.
//
// A repeat count of 0 repeats forever. A delay below 1 ms counts as 1 ms. A timer that falls
// more than a second behind (a stalled window) drops the missed ticks instead of firing
// them in a burst.
class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_END = "timerEnd";

    explicit Timer(double delayMs, int repeatCount = 0);
    Timer(double delayMs, int repeatCount, Clock& clock);
    ~Timer() override;

    // Starts counting a full delay from now; no effect on a running timer.
    void start();
    // Stops; currentCount is kept.
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();

    bool running() const { return running_; }
    int currentCount() const { return currentCount_; }
    double delay() const { return delay_; }
    // Takes effect from the next tick on.
    void setDelay(double ms);
    int repeatCount() const { return repeatCount_; }
    // A running timer that has already reached the new count stops at once.
    void setRepeatCount(int count);

private:
    friend class Clock;
    void fire();

    Clock& clock_;
    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    double due_ = 0;
    std::uint64_t sequence_ = 0;
    Event timerEvent_{TIMER};
    Event completeEvent_{TIMER_END};
};

}  // namespace vh
