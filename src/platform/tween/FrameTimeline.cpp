/*
 * Drives a list of tweens, sorted by start frame, from one position. addTween takes a tween out of
 * its scheduler group and stretches the timeline's duration to cover it; update then seeks the
 * started tweens to their local time.
 */
#include "platform/tween/FrameTimeline.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/FrameTweens.h"

namespace vh {

namespace {

FrameTweenOptions oncePlay(FrameTweenOptions options) {
    return std::move(options.repeat(1).reflect(false));
}

}  // namespace

FrameTimeline::FrameTimeline(Key key, FrameTweenOptions options)
    : FrameTween(key, Target{}, 0, {}, oncePlay(std::move(options))) {}

void FrameTimeline::addTween(double startFrame, const Ref<FrameTween>& tween) {
    if (!tween || tween.get() == this || tween->ended()) return;
    if (!usableFrames(startFrame, "start in a timeline")) {
        tween->kill();
        return;
    }
    FrameTweens::detach(*tween);
    tween->inTimeline_ = true;
    tween->elapsed_ = 0;
    // upper_bound puts a tween behind those with the same start, which keeps the order of adding.
    auto at = std::upper_bound(children_.begin(), children_.end(), startFrame,
                               [](double s, const Child& c) { return s < c.start; });
    children_.insert(at, Child{startFrame, tween});
    // totalFrames is infinite for an endless tween and would keep the timeline from finishing. A
    // start of 10, delay of 2 and one play of 5 give a length of 17.
    double length = tween->repeatCount() == 0 ? tween->delay() + tween->duration() : tween->totalFrames();
    duration_ = std::max(duration_, startFrame + length);
}

bool FrameTimeline::update(double position, double) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Child& c = children_[i];
        if (c.start > position) break;
        if (c.tween->ended()) continue;
        // A callback run by seek may add tweens and reallocate children_, so c must not be used
        // after seek; the index and this reference stay valid.
        Ref<FrameTween> keep = c.tween;
        double local = position - c.start;
        // An endless tween placed in a timeline ends with its first play.
        if (keep->repeatCount() == 0 && local >= keep->delay() + keep->duration()) {
            keep->repeatCount_ = 1;
        }
        keep->seek(local);
    }
    return true;
}

}  // namespace vh
