#pragma once

#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameTask.h"
#include "platform/core/Event.h"
#include "platform/display/DisplayObject.h"
#include "platform/geom/ColorTransform.h"

namespace varnholt {

// A bright blink of a hurt clip: brightened at once, then every `interval` frames the clip
// alternates between shown (lit) and hidden (transparent) or normal colours, for `times`
// frames; at the end it is shown with the identity colours and alpha 1.
//
// Runs in the scheduler mode current at creation and keeps itself alive until it ends. It
// ends early by stop(), when the run is cleared ("destroyAllCoreClips", "destroyAll"), or
// when the clip is gone; it never touches a clip that no longer exists.
class FlashWhenHit2 : public vh::Object, public std::enable_shared_from_this<FlashWhenHit2> {
public:
    static vh::Ref<FlashWhenHit2> create(const vh::Ref<vh::DisplayObject>& clip, int frames = 16, int interval = 1,
                                         bool transparent = true);
    ~FlashWhenHit2() override;

    // Ends the blink: the normal look comes back one frame later. A blink that has already
    // ended (at its last frame, by the run's clearing or with its clip) does nothing more.
    void stop();
    bool running() const { return task_ && task_->enabled(); }

    int times;
    int interval;
    bool transparent;
    bool lighted = false;
    const vh::ColorTransform bright{2, 2, 2, 2, 1, 1, 1, 1};
    const vh::ColorTransform normal{};

private:
    FlashWhenHit2(const vh::Ref<vh::DisplayObject>& clip, int frames, int interval, bool transparent);
    void step();
    void finish();
    void end();
    void onClear(vh::Event& e);

    vh::WeakRef<vh::DisplayObject> clip_;
    vh::Ref<FrameTask> task_;
    vh::Ref<DelayedTask> final_;
    bool ended_ = false;
};

}  // namespace varnholt
