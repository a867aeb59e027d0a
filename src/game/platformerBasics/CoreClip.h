#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/collisionEngine/events/TouchEvent.h"
#include "game/display/framer/FrameTask.h"
#include "platform/core/Ref.h"
#include "platform/timeline/TimelineClip.h"

namespace vh {
class Stage;
}

namespace varnholt {

class DelayedTask;

// Base of every animated game object: a timeline clip with a registry of live objects, a
// life cycle (init, destroy), pooling (similiDestroy parks, similiInit revives), recorded
// play state, contact listening and an activation-culling facility the game leaves off.
//
// Ownership: from init to destroy the registry holds the object (a parked object is held by
// nothing else), so "destroyAllCoreClips" on the bus reaches and ends every one of them.
// An ended object is not freed inside destroy: it is kept until the scheduler has run the
// task groups of the frame (or releaseEnded()), so code running in a destroy override, a
// handler or a task of the object may go on touching it safely.
//
// Every task made with makeTask or makeDelay is switched off by destroy; derived classes make
// their per-frame work through them.
//
// Visibility: setVisible and visible are virtual here, so that an avatarized being can show
// and hide its avatar instead of itself; call them through a CoreClip (or derived) type.
// The renderer reads the display object's own visibility.
class CoreClip : public vh::TimelineClip {
public:
    CoreClip();
    ~CoreClip() override;

    // --- registry and culling (class-wide) ------------------------------------------
    static CoreClip* lastClip();
    static int clipCount();

    static vh::Stage* stg;
    static bool gameActivate;
    static vh::Ref<FrameTask> ftA;
    // Activation, deactivation, semi-activation and semi-deactivation rectangles in stage
    // coordinates: right, left, bottom, top.
    static double actX, mActX, actY, mActY;
    static double dActX, mdActX, dActY, mdActY;
    static double sActX, smActX, sActY, smActY;
    static double sdActX, smdActX, sdActY, smdActY;

    // Remembers the stage and computes the culling rectangles from its size. Asking to start
    // culling when the culling task already runs is refused before anything changes: the
    // error "You may not call initCheck twice" goes to stderr and false is returned.
    static bool initCheck(vh::Stage* stage, double marginX = 300, double marginY = 300,
                          double buffer = 200, bool startCulling = false);
    // The culling task: each registered object's check, newest first.
    static void ffUpdateAllClips();
    // Sends "destroyAllCoreClips" on the bus: every registered object ends, parked ones too.
    static void destroyAll();
    static void pauseAll();
    static void resumeAll();
    // Frees the objects ended since the last call. Runs by itself after the scheduler's task
    // groups of every frame; must not be called from inside a game object's code.
    static void releaseEnded();

    // --- life cycle ------------------------------------------------------------------
    virtual void semiActivate();
    void stopAt(vh::FrameTarget target) override;
    void playFrom(vh::FrameTarget target) override;
    void stop() override;
    // Enters play: listens for "destroy" on itself and "destroyAllCoreClips" on the bus and
    // joins the registry (once). An object not made by make<T>() cannot join and is refused
    // with a line on stderr.
    virtual void init();
    virtual void semiDeactivate();
    // Ends the object for good: "destroyed" on it (its zones and avatar end), its tasks off,
    // out of its container and of the registry. A second call repeats the notices but leaves
    // the registry alone.
    virtual void destroy();
    virtual void deactivate();
    // Parks the object: isInCache, no culling check, timeline stopped without recording it,
    // out of its container, at (-200, -200), hidden. It stays registered.
    virtual void similiDestroy();
    // Revives a parked object: resumes its timeline if it was playing and shows it. The
    // caller puts it back into a container and places it.
    virtual void similiInit();
    virtual void activate();
    bool isPlaying() const override { return iP; }
    void play() override;

    virtual void setVisible(bool value);
    virtual bool visible() const;

    // Listens on the object for the contacts of one channel ("touchEvent" + channel).
    template <class T>
    void addCollisionListener(const std::string& channel, void (T::*handler)(TouchEvent&)) {
        addEventListener(TouchEvent::MY_TYPE + channel, static_cast<T*>(this), handler);
    }
    vh::ListenerId addCollisionListener(const std::string& channel, std::function<void(TouchEvent&)> handler);

    bool isInCache = false;
    bool active = false;
    bool mayActivate = false;
    bool maySemiActivate = false;

    // True from init to destroy.
    bool registered() const { return registered_; }
    // True from destroy until a later init.
    bool ended() const { return ended_; }

protected:
    void forceStop();
    // Handler of "destroy" on the object and of "destroyAllCoreClips" on the bus; pooled
    // kinds override it to park on "destroy". Does nothing on an object already destroyed.
    virtual void destroyOnEvent(vh::Event& event);
    virtual void pauseMeOnAll() {}
    virtual void resume();

    // A frame task (see FrameTask::create) that destroy switches off. The function may
    // capture this: the task never runs after destroy or after the object is freed.
    vh::Ref<FrameTask> makeTask(FrameTask::Function fn, unsigned priority = 0, int cadency = 1,
                                int repeats = 0, std::string_view mode = {});
    // A delayed task (see DelayedTask::create) that destroy switches off.
    vh::Ref<DelayedTask> makeDelay(FrameTask::Function fn, int delay = 1, std::string_view mode = {});
    // Switches off every task made with makeTask or makeDelay.
    void switchOffTasks();

    bool iP = true;

private:
    using Check = void (CoreClip::*)();
    void plainCheck();
    void semiCheck();
    void resumeHook() {}
    void link();
    void unlink();
    void keepUntilReleased();
    void adopt(const vh::Ref<FrameTask>& task);

    bool semiActive_ = false;
    bool registered_ = false;
    bool ended_ = false;
    bool keptForRelease_ = false;
    // Registry: the older neighbour is owned through the chain, the newer one is not.
    vh::Ref<CoreClip> previousCustom_;
    CoreClip* next_ = nullptr;
    Check check_ = nullptr;
    Check savedCheck_ = nullptr;
    std::vector<vh::WeakRef<FrameTask>> tasks_;
};

}  // namespace varnholt
