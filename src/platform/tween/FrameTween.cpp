/*
 * Turns a count of elapsed frames into written property values. seek takes off the delay and
 * passes the rest to renderAt, which asks ratioAt for the progress within the current play, has
 * update write the values and then runs the callbacks. Start values are captured once, at the
 * first write. Ending or pausing a tween also takes it out of its scheduler group through
 * FrameTweens.
 */
#include "platform/tween/FrameTween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/tween/FrameTweens.h"

namespace vh {

// Negative durations, delays and repeat counts become 0, and a null curve becomes linear. A
// negative count therefore plays without end.
FrameTween::FrameTween(Key, Target target, double frames, std::vector<TweenProperty> props,
                       FrameTweenOptions options)
    : target_(std::move(target)),
      props_(std::move(props)),
      mode_(std::move(options.mode_)),
      ease_(options.ease_ ? options.ease_ : Easing::linear),
      duration_(frames > 0 ? frames : 0),
      delay_(options.delay_ > 0 ? options.delay_ : 0),
      repeatCount_(options.repeatCount_ > 0 ? options.repeatCount_ : 0),
      reflect_(options.reflect_),
      onChange_(std::move(options.onChange_)),
      onComplete_(std::move(options.onComplete_)),
      paused_(options.paused_) {
    from_.resize(props_.size());
    if (!usableFrames(frames, "duration") || !usableFrames(options.delay_, "delay")) {
        duration_ = 0;
        delay_ = 0;
        ended_ = true;
    }
}

bool FrameTween::usableFrames(double frames, const char* what) {
    // The size is tested without its sign, so a negative number within the limit passes.
    if (std::isfinite(frames) && std::fabs(frames) <= MAX_FRAMES) return true;
    std::fprintf(stderr, "tween: refused, its %s of %g frames is not a number of frames up to %g\n", what, frames,
                 MAX_FRAMES);
    return false;
}

double FrameTween::totalFrames() const {
    if (repeatCount_ == 0) return std::numeric_limits<double>::infinity();
    return delay_ + duration_ * repeatCount_;
}

void FrameTween::play() {
    if (!paused_) return;
    paused_ = false;
    // A tween in a timeline only changes its flag here, since attaching it would have two drivers
    // advance it.
    if (!ended_ && !inTimeline_) FrameTweens::attach(*this);
}

void FrameTween::pause() {
    if (paused_) return;
    paused_ = true;
    FrameTweens::detach(*this);
}

void FrameTween::kill() {
    if (ended_) return;
    ended_ = true;
    FrameTweens::detach(*this);
}

void FrameTween::finish() { kill(); }

bool FrameTween::targetAlive() const {
    // A tween with neither host nor owner counts as alive and runs until it ends or is killed.
    if (target_.hostKey) return !target_.host.expired();
    return !target_.hasOwner || !target_.ownerLife.expired();
}

void FrameTween::seek(double elapsed) {
    elapsed_ = elapsed;
    double position = elapsed - delay_;
    // With a delay of 3, elapsed frames 1 and 2 write nothing and frame 3 renders position 0.
    if (position < 0 || ended_) return;
    renderAt(position);
}

double FrameTween::ratioAt(double position, bool& done) const {
    double total = repeatCount_ > 0 ? duration_ * repeatCount_ : std::numeric_limits<double>::infinity();
    double cycle = 0;  // index of the play, kept as a double: no cast can overflow
    double ratio;
    // A duration of 0 completes at the first render, even for an endless tween.
    if (duration_ <= 0 || position >= total) {
        done = true;
        // The index of the last play still matters for reflection: two reflected plays end on
        // index 1, so the final ratio is 0 and the start values are written.
        cycle = repeatCount_ > 0 ? repeatCount_ - 1 : 0;
        ratio = 1;
    } else if (position <= 0) {
        ratio = 0;
    } else {
        // A play owns the frames (start, end]: its last frame shows its end values.
        cycle = std::ceil(position / duration_) - 1;
        // With a duration of 10, position 10 is play 0 at ratio 1, and position 11 is play 1 at
        // ratio 0.1. The clamp absorbs rounding.
        ratio = std::clamp((position - cycle * duration_) / duration_, 0.0, 1.0);
    }
    // Plays with an odd index run backwards, so that 0.1 becomes 0.9.
    if (reflect_ && std::fmod(cycle, 2.0) == 1.0) ratio = 1 - ratio;
    return ratio;
}

void FrameTween::renderAt(double position) {
    bool done = false;
    double ratio = ratioAt(position, done);
    if (!update(position, ratio)) {
        kill();
        return;
    }
    // The tween is ended before its callbacks run, so a kill() from onChange in this last frame
    // has no effect and onComplete still follows.
    if (done) finish();
    if (onChange_) onChange_();
    // onChange may have destroyed the target, hence the second check.
    if (done && onComplete_ && targetAlive()) onComplete_();
}

void FrameTween::begin() {
    Ref<PropertyHost> host = target_.host.lock();
    for (std::size_t i = 0; i < props_.size(); ++i) {
        // A given start value wins over the getter, and the getter over the host's property.
        if (props_[i].from)
            from_[i] = *props_[i].from;
        else if (target_.get)
            from_[i] = target_.get();
        else
            from_[i] = props_[i].readFrom(*host);
    }
}

bool FrameTween::update(double, double ratio) {
    if (!targetAlive()) return false;
    Ref<PropertyHost> host;
    // The locked reference keeps the host alive while its properties are written.
    if (target_.hostKey) host = target_.host.lock();
    if (target_.hostKey && !host) return false;
    // Must come before the first write, or the tween would read back its own values as the start.
    if (!started_) {
        begin();
        started_ = true;
    }
    double eased = ease_(ratio);
    for (std::size_t i = 0; i < props_.size(); ++i) {
        // eased may leave [0, 1]: going from 10 to 20, 1.1 writes 21.
        double value = from_[i] + (props_[i].to - from_[i]) * eased;
        if (host)
            host->writeProperty(props_[i].name, value);
        else if (target_.set)
            target_.set(value);
    }
    return true;
}

}  // namespace vh
