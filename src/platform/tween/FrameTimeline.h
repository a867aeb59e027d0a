#pragma once

#include <vector>

#include "platform/tween/FrameTween.h"

namespace vh {

// A tween that plays other tweens at their start frames (which may be fractional). It is
// advanced in its own mode like any frame tween; the tweens placed in it are driven by it
// alone (their own modes and paused flags no longer matter). At timeline frame f a tween
// placed at s is put at f - s frames of its own time, so it moves once f passes s and ends
// on its end values in the first frame at or after s + its length. Tweens placed at the
// same frame, or whose runs overlap, are updated in order of their start frames, then in the
// order in which they were added, so a later tween of the same property reads its start
// value after the earlier one has ended.
//
// A timeline plays once (its repeat and reflect are not used); its length is the end of its
// last tween (an endless tween counts one play). Its onChange runs after its tweens moved.
class FrameTimeline : public FrameTween {
public:
    FrameTimeline(Key key, FrameTweenOptions options);

    // Places `tween` at `startFrame` of the timeline. The tween must not have moved yet;
    // it leaves its mode's group. Adding while the timeline runs is allowed; a start already
    // passed makes the tween catch up at the next frame. A start that is not a finite
    // number up to MAX_FRAMES is refused: the tween is killed, and stderr says so.
    void addTween(double startFrame, const Ref<FrameTween>& tween);

    std::size_t tweenCount() const { return children_.size(); }

protected:
    bool update(double position, double ratio) override;
    bool targetAlive() const override { return true; }

private:
    struct Child {
        double start;
        Ref<FrameTween> tween;
    };
    std::vector<Child> children_;
};

}  // namespace vh
