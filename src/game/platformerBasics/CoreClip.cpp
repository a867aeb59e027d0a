/*
 * Keeps the live game objects in a chain from newest to oldest, where the registry owns the newest
 * and each object owns its older neighbour. init links an object in and, with culling on, picks
 * its check; the culling task then walks the chain and switches objects on or off by their box on
 * the stage. destroy unlinks the object and puts it on a waiting list that the scheduler's frame
 * event empties. Parking leaves the object in the chain without a check, and iP remembers whether
 * its timeline should run again on revival.
 */
#include "game/platformerBasics/CoreClip.h"

#include <iostream>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "platform/display/Stage.h"

namespace varnholt {

namespace {

constexpr const char* DESTROY = "destroy";
constexpr const char* DESTROYED = "destroyed";
constexpr const char* ACTIVATED = "activated";
constexpr const char* DEACTIVATED = "deactivated";
// Ended objects are freed right after the scheduler's task groups of a frame.
constexpr int RELEASE_PRIORITY = -1;
constexpr double PARK_X = -200;
constexpr double PARK_Y = -200;
// An object's list of tasks is pruned of tasks nobody holds any more once it grows past this.
constexpr std::size_t TASK_PRUNE_AT = 16;

// Head of the chain: last owns the newest object, which owns the next older one through
// previousCustom_, and so on down.
struct Registry {
    vh::Ref<CoreClip> last;
    int count = 0;
};

Registry& registry() {
    // Never destroyed: objects may still be registered while the process exits.
    static Registry* r = new Registry();
    return *r;
}

// Ended objects wait here for the next frame, so that nothing is freed under code that is
// still running on them.
struct Graveyard : vh::Object {
    // There are two lists because freeing one object may end another: the newcomer joins ended
    // while releasing is being cleared.
    std::vector<vh::Ref<CoreClip>> ended;
    std::vector<vh::Ref<CoreClip>> releasing;
    FrameMaster* listeningOn = nullptr;
    // Tells a scheduler that has died from a new one that happens to sit at the same address.
    std::weak_ptr<const void> masterLife;
};

Graveyard& graveyard() {
    static Graveyard* g = new Graveyard();
    return *g;
}

FrameMaster& scheduler() { return FrameTask::master ? *FrameTask::master : FrameMaster::instance(); }

// Both tests are strict: a box that only touches an edge is not outside here and does not overlap
// in boxOverlaps.
bool outside(const vh::Rectangle& r, double left, double right, double top, double bottom) {
    return r.left() > right || r.right() < left || r.bottom() < top || r.top() > bottom;
}

bool boxOverlaps(const vh::Rectangle& r, double left, double right, double top, double bottom) {
    return r.left() < right && r.right() > left && r.bottom() > top && r.top() < bottom;
}

}  // namespace

vh::Stage* CoreClip::stg = nullptr;
bool CoreClip::gameActivate = false;
vh::Ref<FrameTask> CoreClip::ftA;
double CoreClip::actX = 0, CoreClip::mActX = 0, CoreClip::actY = 0, CoreClip::mActY = 0;
double CoreClip::dActX = 0, CoreClip::mdActX = 0, CoreClip::dActY = 0, CoreClip::mdActY = 0;
double CoreClip::sActX = 0, CoreClip::smActX = 0, CoreClip::sActY = 0, CoreClip::smActY = 0;
double CoreClip::sdActX = 0, CoreClip::smdActX = 0, CoreClip::sdActY = 0, CoreClip::smdActY = 0;

CoreClip::CoreClip() {
    setPointerEnabled(false);
    setPointerChildren(false);
}

// Covers an object freed without destroy: its tasks may have captured this, so they must not run
// once the memory is gone.
CoreClip::~CoreClip() {
    for (auto& weak : tasks_)
        if (auto task = weak.lock()) task->setEnabled(false);
}

CoreClip* CoreClip::lastClip() { return registry().last.get(); }

int CoreClip::clipCount() { return registry().count; }

bool CoreClip::initCheck(vh::Stage* stage, double mx, double my, double b, bool startCulling) {
    if (startCulling && ftA) {
        std::cerr << "CoreClip: You may not call initCheck twice\n";
        return false;
    }
    stg = stage;
    const double w = stage ? stage->stageWidth() : 0;
    const double h = stage ? stage->stageHeight() : 0;
    // With a stage 800 wide, margin 300 and buffer 200, the x ranges are -300 to 1100 for
    // activation, -500 to 1300 for deactivation, -400 to 1200 for semi-activation and -600 to 1400
    // for semi-deactivation. Each leaving range is wider than its entering range, so an object
    // near an edge does not flicker between states.
    actX = w + mx, mActX = -mx, actY = h + my, mActY = -my;
    dActX = w + mx + b, mdActX = -mx - b, dActY = h + my + b, mdActY = -my - b;
    sActX = w + mx + b / 2, smActX = -mx - b / 2, sActY = h + my + b / 2, smActY = -my - b / 2;
    sdActX = w + mx + 1.5 * b, smdActX = -mx - 1.5 * b, sdActY = h + my + 1.5 * b, smdActY = -my - 1.5 * b;
    gameActivate = startCulling;
    if (startCulling) ftA = FrameTask::create([] { ffUpdateAllClips(); });
    return true;
}

void CoreClip::ffUpdateAllClips() {
    vh::Ref<CoreClip> clip = registry().last;
    while (clip) {
        // Held across the check: a check may end the object or its older neighbour.
        vh::Ref<CoreClip> older = clip->previousCustom_;
        // Parked objects have no check, and an object unregistered earlier in this walk is passed
        // over.
        if (clip->check_ && clip->registered_) (clip.get()->*clip->check_)();
        clip = std::move(older);
    }
}

void CoreClip::destroyAll() { EvntMed::inst().dispatchEvent(EventCache::event(BusEvents::DESTROY_ALL_CORE_CLIPS)); }

void CoreClip::pauseAll() {
    if (CoreClip* last = lastClip()) last->pauseMeOnAll();
}

void CoreClip::resumeAll() {
    if (CoreClip* last = lastClip()) last->resumeHook();
}

void CoreClip::releaseEnded() {
    Graveyard& g = graveyard();
    // Freeing may end more objects; loop until nothing is waiting.
    while (!g.ended.empty()) {
        // The swap leaves ended free for whatever the destructors below add; the next turn of the
        // loop takes that batch.
        g.releasing.swap(g.ended);
        // Cleared before the references go, so an object that someone else still holds can be
        // queued again by a later destroy.
        for (auto& clip : g.releasing) clip->keptForRelease_ = false;
        g.releasing.clear();
    }
    // The list made room for by the objects joining (link) stays the one that takes them.
    if (g.releasing.capacity() > g.ended.capacity()) g.ended.swap(g.releasing);
}

void CoreClip::keepUntilReleased() {
    // Keeps a single entry per object however often destroy runs before the release.
    if (keptForRelease_) return;
    auto me = std::static_pointer_cast<CoreClip>(self());
    if (!me) return;
    Graveyard& g = graveyard();
    g.ended.push_back(std::move(me));
    keptForRelease_ = true;
    FrameMaster& master = scheduler();
    // Subscribes once per scheduler, and again when FrameTask::master has changed or the earlier
    // scheduler has died.
    if (g.listeningOn != &master || g.masterLife.expired()) {
        g.listeningOn = &master;
        g.masterLife = master.lifeline();
        // After every task group of the frame and before the avatar refresh; a priority
        // below the scheduler's own keeps the scheduler's place in the stage's broadcast.
        master.addEventListener(FrameMaster::FRAME, &g, [](vh::Event&) { releaseEnded(); }, RELEASE_PRIORITY);
    }
}

void CoreClip::semiActivate() { semiActive_ = true; }

void CoreClip::semiDeactivate() { semiActive_ = false; }

void CoreClip::stopAt(vh::FrameTarget target) {
    vh::TimelineClip::stopAt(target);
    iP = false;
}

void CoreClip::playFrom(vh::FrameTarget target) {
    vh::TimelineClip::playFrom(target);
    iP = true;
}

void CoreClip::stop() {
    vh::TimelineClip::stop();
    iP = false;
}

void CoreClip::play() {
    vh::TimelineClip::play();
    iP = true;
}

// Unlike stop, this leaves iP alone, so activate and resume can tell whether the timeline was
// meant to be running.
void CoreClip::forceStop() { vh::TimelineClip::stop(); }

void CoreClip::resume() {
    if (iP) play();
}

void CoreClip::setVisible(bool value) { vh::TimelineClip::setVisible(value); }

bool CoreClip::visible() const { return vh::TimelineClip::visible(); }

void CoreClip::init() {
    if (!self()) {
        std::cerr << "CoreClip::init: \"" << name() << "\" was not made by make<T>() and cannot enter play\n";
        return;
    }
    ended_ = false;
    addEventListener(DESTROY, this, &CoreClip::destroyOnEvent);
    EvntMed::inst().addEventListener(BusEvents::DESTROY_ALL_CORE_CLIPS, this, &CoreClip::destroyOnEvent, 0, true);
    if (!registered_) link();
    if (gameActivate) {
        // Without mayActivate the object gets no check, even if maySemiActivate is set, and the
        // culling walk skips it.
        if (!mayActivate) check_ = nullptr;
        else if (maySemiActivate) check_ = &CoreClip::semiCheck;
        else check_ = &CoreClip::plainCheck;
        // similiDestroy clears check_; this copy lets similiInit put it back.
        savedCheck_ = check_;
    }
}

void CoreClip::destroy() {
    // Set before any event goes out, so a nested "destroy" or broadcast that reaches
    // destroyOnEvent returns at once.
    ended_ = true;
    // Must come before removeChild and unlink, which may drop the last other references to the
    // object while this method still runs.
    keepUntilReleased();
    EvntMed::inst().removeEventListener(BusEvents::DESTROY_ALL_CORE_CLIPS, this, &CoreClip::destroyOnEvent);
    dispatchEvent(EventCache::event(DESTROYED));
    removeEventListener(DESTROY, this, &CoreClip::destroyOnEvent);
    switchOffTasks();
    stop();
    if (auto* p = parent()) p->removeChild(this);
    // A second destroy arrives here unregistered; unlinking again would lower the count twice.
    if (registered_) unlink();
}

void CoreClip::deactivate() {
    active = false;
    setVisible(false);
    forceStop();
    dispatchEvent(EventCache::event(DEACTIVATED));
}

void CoreClip::activate() {
    active = true;
    setVisible(true);
    if (iP) play();
    dispatchEvent(EventCache::event(ACTIVATED));
}

void CoreClip::similiDestroy() {
    auto keep = self();
    isInCache = true;
    // The parking spot lies inside the default activation rectangle, which starts at -300, so a
    // check left in place could activate the parked object.
    check_ = nullptr;
    forceStop();
    if (auto* p = parent()) p->removeChild(this);
    setX(PARK_X);
    setY(PARK_Y);
    setVisible(false);
}

void CoreClip::similiInit() {
    // Null when init ran with culling off, so the object then stays unchecked.
    check_ = savedCheck_;
    resume();
    isInCache = false;
    setVisible(true);
}

void CoreClip::destroyOnEvent(vh::Event&) {
    // A broadcast that reaches an object another object's destroy has already ended
    // leaves it alone.
    if (ended_) return;
    auto keep = self();
    destroy();
}

vh::ListenerId CoreClip::addCollisionListener(const std::string& channel, std::function<void(TouchEvent&)> handler) {
    // An event on this channel that is not a TouchEvent is dropped without calling the handler.
    return addEventListener(TouchEvent::MY_TYPE + channel, this, [h = std::move(handler)](vh::Event& e) {
        if (auto* touch = dynamic_cast<TouchEvent*>(&e)) h(*touch);
    });
}

void CoreClip::link() {
    Registry& r = registry();
    auto me = std::static_pointer_cast<CoreClip>(self());
    // With A and B registered, adding C makes C own B, points B's next_ at C and makes C the last.
    // next_ is a plain pointer, since owning in both directions would keep the pair alive forever.
    previousCustom_ = r.last;
    if (previousCustom_) previousCustom_->next_ = this;
    next_ = nullptr;
    r.last = std::move(me);
    ++r.count;
    registered_ = true;
    // The end of a run keeps every object it ends until the next frame: room for all of them
    // is made as they join, so ending them allocates nothing (growing the list there met the
    // heap's slow path while thousands of objects were being freed).
    Graveyard& g = graveyard();
    // Counts the registered objects plus those already waiting: 9 and 3 need 12 places, and a
    // smaller list grows to 24, so the next joins seldom reallocate.
    const auto needed = static_cast<std::size_t>(r.count) + g.ended.size();
    if (g.ended.capacity() < needed) g.ended.reserve(2 * needed);
}

void CoreClip::unlink() {
    Registry& r = registry();
    // The newer neighbour or the registry may own the only reference, which the moves below
    // overwrite; without this one the object could be freed in the middle of the method.
    auto keep = self();
    CoreClip* newer = next_;
    if (previousCustom_) previousCustom_->next_ = newer;
    if (newer) newer->previousCustom_ = std::move(previousCustom_);
    else r.last = std::move(previousCustom_);
    previousCustom_.reset();
    next_ = nullptr;
    check_ = nullptr;
    savedCheck_ = nullptr;
    registered_ = false;
    --r.count;
    if (r.count == 0) r.last.reset();
}

void CoreClip::plainCheck() {
    if (!stg) return;
    const vh::Rectangle r = getBounds(stg);
    // Between the two rectangles the state stays as it is. With the 800-wide stage and default
    // margins, a box whose left edge is at 1200 remains active if it was active and inactive if it
    // was not.
    if (active) {
        if (outside(r, mdActX, dActX, mdActY, dActY)) deactivate();
    } else if (boxOverlaps(r, mActX, actX, mActY, actY)) {
        activate();
    }
}

void CoreClip::semiCheck() {
    plainCheck();
    // plainCheck sends events whose handlers may destroy the object, so its registration is tested
    // again before going on.
    if (!stg || !registered_) return;
    const vh::Rectangle r = getBounds(stg);
    if (!semiActive_) {
        if (boxOverlaps(r, smActX, sActX, smActY, sActY)) semiActivate();
    } else if (outside(r, smdActX, sdActX, smdActY, sdActY)) {
        semiDeactivate();
    }
}

void CoreClip::adopt(const vh::Ref<FrameTask>& task) {
    // The list holds tasks weakly, so expired entries pile up in an object that keeps making short
    // tasks; they are swept out once 16 entries are reached.
    if (tasks_.size() >= TASK_PRUNE_AT) {
        std::erase_if(tasks_, [](const vh::WeakRef<FrameTask>& w) { return w.expired(); });
    }
    tasks_.push_back(task);
}

vh::Ref<FrameTask> CoreClip::makeTask(FrameTask::Function fn, unsigned priority, int cadency, int repeats,
                                      std::string_view mode) {
    auto task = FrameTask::create(std::move(fn), true, priority, cadency, repeats, mode);
    adopt(task);
    return task;
}

vh::Ref<DelayedTask> CoreClip::makeDelay(FrameTask::Function fn, int delay, std::string_view mode) {
    auto task = DelayedTask::create(std::move(fn), delay, mode);
    adopt(task);
    return task;
}

void CoreClip::switchOffTasks() {
    for (auto& weak : tasks_)
        if (auto task = weak.lock()) task->setEnabled(false);
    tasks_.clear();
}

}  // namespace varnholt
