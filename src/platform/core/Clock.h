#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace vh {

class Timer;

// The run's time: a wall clock in milliseconds since the epoch and a monotonic clock in
// milliseconds since the clock began. Real in window runs; virtual in headless runs and
// tests, where only advance() moves it, so that a run with the same input gives the same
// times. The clock also keeps the running timers and fires them (deliverTimers).
//
// Single-threaded: every call comes from the game thread.
class Clock {
public:
    // A real clock starting now.
    Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    ~Clock();

    // The clock of the run, used by timers created without one and by game code that asks
    // for the time. Real until the application makes it virtual.
    static Clock& shared();

    // Switches to virtual time: the wall clock reads startWallMs and the monotonic clock 0,
    // and both move only by advance(). Running timers keep their remaining delay.
    void useVirtualTime(std::int64_t startWallMs);
    void useRealTime();
    bool isVirtual() const { return virtual_; }

    std::int64_t wallMs() const;
    std::int64_t monotonicMs() const { return static_cast<std::int64_t>(nowMs()); }
    // The monotonic time with its fraction (virtual frames at 45 per second are 22.2 ms).
    double nowMs() const;

    // Moves virtual time forward; ignored by a real clock.
    void advance(double ms);

    // Fires every timer tick due at the current time, earliest first (ties in the order the
    // timers were started). Handlers may start, stop and destroy timers. Called once per
    // frame by the frame loop; allocates nothing.
    void deliverTimers();
    // Fires only the ticks due strictly before timeMs (the arrival time of an input event,
    // so that ticks and input reach the game in the order they happened).
    void deliverTimersBefore(double timeMs);
    // The due time of the earliest running timer, or a negative value when none runs.
    double nextDueMs() const;

private:
    friend class Timer;
    void add(Timer* t);
    void remove(Timer* t);
    void fireDue(double limitMs, bool inclusive);

    bool virtual_ = false;
    double virtualNow_ = 0;
    std::int64_t virtualWallStart_ = 0;
    std::chrono::steady_clock::time_point realStart_;
    std::vector<Timer*> timers_;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace vh
