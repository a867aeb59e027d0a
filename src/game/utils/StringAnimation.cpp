/*
 * One timer tick walks a map of keyed entries, counting each up to its delay before calling its
 * function. The ticking flag lets callbacks change the map during that walk: removals are only
 * marked and new entries are held back, then both are settled after the loop. The shared instance
 * is created on demand and let go by dispose.
 */
#include "game/utils/StringAnimation.h"

#include <algorithm>

namespace varnholt {

namespace {

std::shared_ptr<StringAnimation>& single() {
    static std::shared_ptr<StringAnimation> s;
    return s;
}

}  // namespace

StringAnimation& StringAnimation::instance() {
    auto& s = single();
    if (!s) s = std::make_shared<StringAnimation>();
    return *s;
}

StringAnimation::StringAnimation() : timer_(TICK_MS) {
    timer_.addEventListener(vh::Timer::TIMER, this, &StringAnimation::onTick);
}

StringAnimation::~StringAnimation() { timer_.stop(); }

void StringAnimation::registerFrameEvent(std::string_view key, int frameRate, std::function<void()> callBackFun) {
    const int rate = std::clamp(frameRate, 1, 10);
    auto it = eventsObject_.find(key);
    if (it != eventsObject_.end() && !it->second.removed) return;
    Entry e;
    // Integer division, in ticks: rate 3 gives 3 ticks (300 ms), rate 4 gives 2, and rates 6 to 10
    // all give 1.
    e.delay = 10 / rate;
    e.callBackFun = std::move(callBackFun);
    // The running loop may still reach a key inserted now, so the mark makes it skip the entry
    // this tick.
    e.fresh = ticking_;
    if (it != eventsObject_.end())
        it->second = std::move(e);
    else
        eventsObject_.emplace(std::string(key), std::move(e));
    timer_.start();
}

void StringAnimation::removeEvent(std::string_view key) {
    auto it = eventsObject_.find(key);
    if (it == eventsObject_.end()) return;
    // Erasing during a tick could invalidate the iterator of the loop in onTick, so the entry is
    // only marked.
    if (ticking_)
        it->second.removed = true;
    else
        eventsObject_.erase(it);
}

void StringAnimation::stop() { timer_.stop(); }
void StringAnimation::resume() { timer_.start(); }

void StringAnimation::resetAndPlay() {
    timer_.reset();
    timer_.start();
}

void StringAnimation::dispose() {
    timer_.stop();
    timer_.removeEventListener(vh::Timer::TIMER, this, &StringAnimation::onTick);
    // Released once the current tick (if any) is over: the tick holds its own reference.
    if (single().get() == this) single().reset();
}

void StringAnimation::onTick(vh::Event&) {
    // Keeps the object alive when a callback calls dispose, which drops the reference held by
    // single().
    std::shared_ptr<StringAnimation> keep = shared_from_this();
    eventNum = static_cast<int>(std::count_if(eventsObject_.begin(), eventsObject_.end(),
                                              [](const auto& kv) { return !kv.second.removed; }));
    if (eventNum == 0) {
        timer_.stop();
        return;
    }
    ticking_ = true;
    for (auto& [key, entry] : eventsObject_) {
        if (entry.removed || entry.fresh) continue;
        if (++entry.curDelay >= entry.delay) {
            // A copy: the callback may remove or replace its own entry.
            std::function<void()> fn = entry.callBackFun;
            if (fn) fn();
            if (!entry.removed) entry.curDelay = 0;
        }
    }
    ticking_ = false;
    // Clearing the fresh marks here lets entries registered during this tick start counting at the
    // next one.
    for (auto it = eventsObject_.begin(); it != eventsObject_.end();) {
        it->second.fresh = false;
        it = it->second.removed ? eventsObject_.erase(it) : std::next(it);
    }
}

}  // namespace varnholt
