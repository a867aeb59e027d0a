#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Timer.h"

namespace varnholt {

// Keyed callbacks driven by one wall-clock timer of 100 ms, independent of the scheduler's
// modes and of the frame rate (the run-end and lottery screens count their gold up with it).
// A callback of rate r runs every int(10 / r)-th tick, r clamped to 1..10. The timer starts
// with a registration and stops at the first tick that finds no key.
//
// Callbacks may remove their own key or others, and register new ones, during a tick; a key
// removed during a tick is not called afterwards, one registered during it waits for the
// next tick.
class StringAnimation : public vh::Object, public std::enable_shared_from_this<StringAnimation> {
public:
    static constexpr double TICK_MS = 100;

    // The single object, made on first use (after dispose, a new empty one).
    static StringAnimation& instance();

    // Registers under the key and starts the timer; a key already registered is left as it
    // is (function and count), and so is the timer.
    void registerFrameEvent(std::string_view key, int frameRate, std::function<void()> callBackFun);
    void removeEvent(std::string_view key);
    void stop();
    void resume();
    // Stops the timer, clears its tick count and starts it again.
    void resetAndPlay();
    // Stops the timer and drops the single object with its keys.
    void dispose();

    bool running() const { return timer_.running(); }
    // Entries counted at the last tick.
    int eventNum = 0;

    StringAnimation();
    ~StringAnimation() override;

private:
    struct Entry {
        int delay = 1;
        int curDelay = 0;
        std::function<void()> callBackFun;
        bool removed = false;
        bool fresh = false;
    };
    void onTick(vh::Event&);

    std::map<std::string, Entry, std::less<>> eventsObject_;
    vh::Timer timer_;
    bool ticking_ = false;
};

}  // namespace varnholt
