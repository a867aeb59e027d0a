#include "game/display/framer/FrameMaster.h"

#include "game/EventCache.h"
#include "game/display/framer/FrameTask.h"
#include "platform/tween/FrameTweens.h"

namespace varnholt {

namespace {

// Slots freed by unregistration are compacted once they are this many and more than the
// live ones, so a list never grows without bound and a compaction is amortised O(1).
constexpr std::size_t COMPACT_MIN_DEAD = 32;

struct DispatchDepth {
    int& depth;
    explicit DispatchDepth(int& d) : depth(d) { ++depth; }
    ~DispatchDepth() { --depth; }
};

}  // namespace

namespace {

// The game's scheduler. The holder is never destroyed: tasks may still be registered while
// the process exits.
vh::Ref<FrameMaster>& gameScheduler() {
    static vh::Ref<FrameMaster>* scheduler = new vh::Ref<FrameMaster>();
    return *scheduler;
}

}  // namespace

FrameMaster& FrameMaster::instance() {
    vh::Ref<FrameMaster>& scheduler = gameScheduler();
    if (!scheduler) scheduler = vh::make<FrameMaster>();
    return *scheduler;
}

void FrameMaster::releaseInstance() { gameScheduler().reset(); }

FrameMaster::FrameMaster() {
    tween_ = &list(TWEEN);
    generic_ = &list(GENERIC);
    current_ = &list(DEFAULT_MODE);
    addEventListener(FRAME, this, &FrameMaster::onFrameEvent);
    FrameTask::master = this;
}

FrameMaster::~FrameMaster() {
    if (FrameTask::master == this) FrameTask::master = nullptr;
    for (auto& [name, l] : lists_)
        for (Slot& s : l->slots)
            if (s.removedAt == 0 && s.task->registeredIn_ == l.get()) s.task->registeredIn_ = nullptr;
    Lists lists = std::move(lists_);
    lists.clear();
}

FrameMaster::ModeList& FrameMaster::list(std::string_view mode) {
    auto it = lists_.find(mode);
    if (it == lists_.end()) {
        auto l = std::make_unique<ModeList>();
        l->owner = this;
        l->name = std::string(mode);
        l->event = &EventCache::event(mode);
        it = lists_.emplace(l->name, std::move(l)).first;
    }
    return *it->second;
}

void FrameMaster::setCurrentMode(std::string_view mode) {
    currentMode_ = std::string(mode);
    current_ = &list(mode);
    dispatchEvent(EventCache::event(CHANGE_MODE));
}

void FrameMaster::setPossibleModes(std::initializer_list<std::string_view> modes) {
    for (std::string_view m : modes) list(m);
    if (currentMode_ == DEFAULT_MODE && modes.size() > 0) {
        currentMode_ = std::string(*modes.begin());
        current_ = &list(currentMode_);
    }
}

void FrameMaster::addTaskToList(FrameTask& task) {
    ModeList& l = list(task.mode());
    if (task.registeredIn_ == &l) return;
    if (task.registeredIn_) removeTaskFromList(task);
    l.slots.push_back(Slot{task.shared_from_this(), 0});
    task.registeredIn_ = &l;
    task.slot_ = l.slots.size() - 1;
    if (l.dispatching == 0) compact(l);
}

void FrameMaster::removeTaskFromList(FrameTask& task) {
    auto* l = static_cast<ModeList*>(task.registeredIn_);
    if (!l) return;
    // The slot keeps its task until a compaction: a dispatch in progress may still reach it.
    l->slots[task.slot_].removedAt = ++l->owner->stamp_;
    ++l->dead;
    task.registeredIn_ = nullptr;
}

void FrameMaster::dispatch(ModeList& l) {
    const std::uint64_t begin = ++stamp_;
    {
        DispatchDepth depth(l.dispatching);
        // Slots appended during the dispatch lie beyond `end`: first reached next time.
        const std::size_t end = l.slots.size();
        for (std::size_t i = 0; i < end; ++i) {
            const Slot& s = l.slots[i];
            if (s.removedAt != 0 && s.removedAt < begin) continue;
            s.task->execute(l.event);
        }
    }
    // Tweens of a mode move in exactly the frames in which the mode's group runs.
    vh::FrameTweens::advanceMode(l.name);
    if (l.dispatching == 0) compact(l);
}

void FrameMaster::compact(ModeList& l) {
    if (compacting_ || l.dead < COMPACT_MIN_DEAD || l.dead * 2 < l.slots.size()) return;
    compacting_ = true;
    std::size_t w = 0;
    for (std::size_t r = 0; r < l.slots.size(); ++r) {
        Slot& s = l.slots[r];
        if (s.removedAt != 0) {
            released_.push_back(std::move(s.task));
            continue;
        }
        if (w != r) l.slots[w] = std::move(s);
        l.slots[w].task->slot_ = w;
        ++w;
    }
    l.slots.resize(w);
    l.dead = 0;
    // Releasing may destroy tasks and what their functions captured; the lists are
    // consistent again by now.
    while (!released_.empty()) {
        vh::Ref<FrameTask> t = std::move(released_.back());
        released_.pop_back();
        t.reset();
    }
    compacting_ = false;
}

void FrameMaster::execute(vh::Event*) {
    dispatch(*tween_);
    ModeList& current = *current_;
    dispatch(current);
    dispatch(*generic_);
}

void FrameMaster::onFrameEvent(vh::Event& e) { execute(&e); }

void FrameMaster::onFrame() { dispatchEvent(EventCache::event(FRAME)); }

std::size_t FrameMaster::registeredCount(std::string_view mode) const {
    auto it = lists_.find(mode);
    if (it == lists_.end()) return 0;
    return it->second->slots.size() - it->second->dead;
}

}  // namespace varnholt
