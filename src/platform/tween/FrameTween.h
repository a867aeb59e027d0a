#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/PropertyHost.h"
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenProperty.h"

namespace vh {

class FrameTweens;
class FrameTimeline;

// How a frame tween plays, set by chained calls:
//   FrameTweenOptions().mode("playing").ease(Easing::cubicIn).repeat(999999).reflect().paused()
// Durations and the delay are counted in frames of the tween's scheduler mode and may be
// fractional.
class FrameTweenOptions {
public:
    // The scheduler mode whose frames advance the tween; "tween" (the default) runs in
    // every frame.
    FrameTweenOptions& mode(std::string name) { mode_ = std::move(name); return *this; }
    // The default curve is linear.
    FrameTweenOptions& ease(Ease curve) { ease_ = curve; return *this; }
    FrameTweenOptions& delay(double frames) { delay_ = frames; return *this; }
    // Number of plays; 0 plays without end (999999 is, in effect, endless too).
    FrameTweenOptions& repeat(int plays) { repeatCount_ = plays; return *this; }
    // Every other play runs backwards, from the end values to the start values.
    FrameTweenOptions& reflect(bool on = true) { reflect_ = on; return *this; }
    // Made paused: nothing moves until play().
    FrameTweenOptions& paused(bool on = true) { paused_ = on; return *this; }
    // Called after the values are written, in every frame in which the tween moves.
    FrameTweenOptions& onChange(std::function<void()> fn) { onChange_ = std::move(fn); return *this; }
    // Called once, after the last onChange, when the last play ends.
    FrameTweenOptions& onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }

private:
    friend class FrameTween;
    std::string mode_ = "tween";
    Ease ease_ = Easing::linear;
    double delay_ = 0;
    int repeatCount_ = 1;
    bool reflect_ = false;
    bool paused_ = false;
    std::function<void()> onChange_;
    std::function<void()> onComplete_;
};

// A tween of numeric properties of one target over a number of frames. Made by
// FrameTweens::to; advanced by FrameTweens::advanceMode of its mode, one frame per call.
//
// Timing: with no delay, the first frame of its mode after it was made (or played) writes
// the values of progress 1 / duration, and frame `duration` writes the end values and
// completes it. With a delay of d frames, frame d writes the start values and frame
// d + k the values of progress k / duration. Start values not given are read from the
// target when the tween first writes. Between plays, a play ends on its end values and the
// next one starts from its first step.
//
// A duration or delay that is not a number, infinite, or more than MAX_FRAMES is refused:
// the tween is made ended (it never moves or calls back) and one line on stderr says so.
//
// The target is held weakly: a tween whose target (or the owner of its getter and setter)
// is gone ends at its next frame without touching it or calling anything. Callbacks may
// pause, kill or make tweens, this one included.
class FrameTween : public Object, public std::enable_shared_from_this<FrameTween> {
public:
    class Key {
        Key() = default;
        friend class FrameTweens;
        friend class FrameTimeline;
    };

    struct Target {
        WeakRef<PropertyHost> host;
        std::function<double()> get;
        std::function<void(double)> set;
        std::weak_ptr<const void> ownerLife;
        bool hasOwner = false;
        const PropertyHost* hostKey = nullptr;
        const Object* ownerKey = nullptr;
    };

    // Longest duration, delay or timeline start in frames: about 25 days at 45 frames a second.
    static constexpr double MAX_FRAMES = 1e8;

    FrameTween(Key, Target target, double frames, std::vector<TweenProperty> props,
               FrameTweenOptions options);
    ~FrameTween() override = default;

    // Resumes a paused tween; it then moves from the next frame of its mode on and runs
    // after the tweens already running in that mode. No effect on an ended tween.
    void play();
    // Freezes the tween where it stands; it keeps its values and its place in time.
    void pause();
    // Ends the tween now without writing anything or calling back.
    void kill();

    bool paused() const { return paused_; }
    bool ended() const { return ended_; }
    const std::string& mode() const { return mode_; }
    double duration() const { return duration_; }
    double delay() const { return delay_; }
    // Frames advanced since it was made, the delay included.
    double elapsed() const { return elapsed_; }
    int repeatCount() const { return repeatCount_; }
    bool reflect() const { return reflect_; }
    // Frames from its start to the end of its last play; infinity when endless.
    double totalFrames() const;
    bool targets(const PropertyHost* host) const { return host && target_.hostKey == host; }
    bool targets(const Object* owner) const { return owner && target_.ownerKey == owner; }

protected:
    // Writes the state at `position` frames into the current run (the delay excluded);
    // `ratio` is the linear progress within the current play, reflection applied.
    // Returns false when the target is gone.
    virtual bool update(double position, double ratio);
    virtual bool targetAlive() const;

private:
    friend class FrameTweens;
    friend class FrameTimeline;

    void step() { seek(elapsed_ + 1); }
    void seek(double elapsed);
    void renderAt(double position);
    double ratioAt(double position, bool& done) const;
    void begin();
    void finish();
    // Whether `frames` may be a duration, delay or start; otherwise says so on stderr.
    static bool usableFrames(double frames, const char* what);

    Target target_;
    std::vector<TweenProperty> props_;
    std::vector<double> from_;
    std::string mode_;
    Ease ease_;
    double duration_;
    double delay_;
    int repeatCount_;
    bool reflect_;
    std::function<void()> onChange_;
    std::function<void()> onComplete_;

    double elapsed_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool inTimeline_ = false;
    // Registration in its mode's group: a slot is live while its token matches.
    bool registered_ = false;
    std::uint32_t token_ = 0;
    std::size_t group_ = 0;
};

}  // namespace vh
