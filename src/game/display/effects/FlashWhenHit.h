#pragma once

#include "game/display/framer/FrameTask.h"
#include "platform/core/Event.h"
#include "platform/display/DisplayObject.h"

namespace varnholt {

// A hit or warning timer on a display object: every `interval` frames it counts `times`
// down (flipping a phase that nothing draws); at 0 it removes the object's filters and lets
// go. stopIt pauses and resume resumes it while it runs.
//
// Runs in the scheduler mode current at creation and keeps itself alive until it ends. It
// also ends by stop(), when the run is cleared ("destroyAllCoreClips", "destroyAll") or when
// the object is gone, never touching an object that no longer exists.
class FlashWhenHit : public vh::Object, public std::enable_shared_from_this<FlashWhenHit> {
public:
    static vh::Ref<FlashWhenHit> create(const vh::Ref<vh::DisplayObject>& object, int frames = 16, int interval = 1,
                                        bool transparent = true);
    ~FlashWhenHit() override;

    void stopIt();
    void resume();
    void stop();
    bool running() const { return task_ && task_->enabled(); }

    int times;
    int interval;
    bool canContinue = true;
    bool lighted = false;

private:
    FlashWhenHit(const vh::Ref<vh::DisplayObject>& object, int frames, int interval);
    void step();
    void onClear(vh::Event& e);

    vh::WeakRef<vh::DisplayObject> object_;
    vh::Ref<FrameTask> task_;
};

}  // namespace varnholt
