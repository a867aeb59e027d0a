#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/PropertyHost.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenProperty.h"

namespace vh {

// How a time tween plays, set by chained calls: TimeTweenOptions().delay(0.1).ease(...).
class TimeTweenOptions {
public:
    TimeTweenOptions& delay(double seconds) { delay_ = seconds; return *this; }
    // The facility's default curve is the quadratic ease-out.
    TimeTweenOptions& ease(Ease curve) { ease_ = curve; return *this; }
    // Called after the values are written, at every advance in which the tween moves.
    TimeTweenOptions& onUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return *this; }
    TimeTweenOptions& onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }

private:
    friend class TimeTweens;
    double delay_ = 0;
    Ease ease_ = Easing::quadOut;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

using TimeTweenId = std::uint64_t;

// The time-based tween facility: tweens of numeric properties in seconds, independent of
// the scheduler's modes, advanced by the frame loop with the elapsed wall (or virtual)
// milliseconds.
//
// A tween starts when its delay has passed (at once when it has none): it then reads the
// start values it was not given and takes its properties over from every other started
// tween of the same target, which loses them; a tween left with no property ends without
// calling back. A tween with a delay therefore replaces nothing until it starts, so chained
// steps of one property made together with growing delays all play.
//
// The target is held weakly; a tween whose target is gone ends unseen. Game thread only.
// Entries are pooled: running tweens allocate nothing per frame.
class TimeTweens {
public:
    static TimeTweenId to(const Ref<PropertyHost>& target, double seconds,
                          std::vector<TweenProperty> props, TimeTweenOptions options = {});

    // Called once per frame by the frame loop. Callbacks may make or kill tweens; a tween
    // made during the call moves from the next call on.
    static void advance(double ms);

    static void kill(TimeTweenId id);
    static void killTweensOf(const PropertyHost* target);
    static bool isTweening(const PropertyHost* target);
    static std::size_t activeCount();
    // Ends every tween; for tests and a full reset. May be called from a tween's callback:
    // the rest of that pass then moves nothing.
    static void clear();
};

}  // namespace vh
