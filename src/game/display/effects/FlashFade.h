#pragma once

#include "platform/core/Event.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/FrameTween.h"

namespace varnholt {

// A brightness fade: the clip's colour multipliers start at `brightness` and ease back to 1
// (cubic ease-out) over `frames` frames of mode "generic", so it runs on while the game is
// paused. The clip's alpha is left as it is.
//
// Keeps itself alive through its tween until it ends; ends early by stop(), when the run is
// cleared ("destroyAllCoreClips", "destroyAll") or when the clip is gone.
class FlashFade : public vh::Object, public std::enable_shared_from_this<FlashFade> {
public:
    static vh::Ref<FlashFade> create(const vh::Ref<vh::DisplayObject>& clip, int frames = 16, double brightness = 2);
    ~FlashFade() override;

    // Applies the end state at once and drops the tween.
    void stop();
    bool running() const { return tween_ != nullptr; }

    double brightness;
    int frames;

private:
    FlashFade(const vh::Ref<vh::DisplayObject>& clip, int frames, double brightness);
    void apply();
    void onClear(vh::Event& e);
    void release();

    vh::WeakRef<vh::DisplayObject> clip_;
    vh::Ref<vh::FrameTween> tween_;
};

}  // namespace varnholt
