#include "platform/core/EventDispatcher.h"

#include <algorithm>
#include <cstdio>

namespace vh {

ListenerId EventDispatcher::nextId_ = 1;

void EventDispatcher::reportWrongEventClass(const Event& e) {
    std::fprintf(stderr, "event: a listener of \"%s\" expects another event class; skipped\n",
                 e.type().c_str());
}

EventDispatcher::List& EventDispatcher::writable(std::shared_ptr<List>& list) {
    // A dispatch in progress holds the other reference: leave its snapshot untouched. The
    // copy leaves out the listeners already removed.
    if (list.use_count() > 1) {
        auto copy = std::make_shared<List>();
        copy->items.reserve(list->items.size() + 1);
        for (const Listener& l : list->items)
            if (l.removedAt == 0) copy->items.push_back(l);
        list = std::move(copy);
    }
    return *list;
}

void EventDispatcher::compact(List& list) {
    if (list.removed == 0) return;
    list.items.erase(std::remove_if(list.items.begin(), list.items.end(),
                                    [](const Listener& x) { return x.removedAt != 0; }),
                     list.items.end());
    list.removed = 0;
}

template <class Match>
void EventDispatcher::removeFrom(std::shared_ptr<List>& slot, Match match, bool single) {
    List& list = *slot;
    if (slot.use_count() > 1) {
        // Dispatches are running over this list: mark, and let the last one compact it.
        if (single && list.calling < list.items.size()) {
            Listener& l = list.items[list.calling];
            if (l.removedAt == 0 && match(l)) {
                l.removedAt = ++list.generation;
                ++list.removed;
                return;
            }
        }
        std::uint64_t at = 0;
        for (Listener& l : list.items) {
            if (l.removedAt != 0 || !match(l)) continue;
            if (at == 0) at = ++list.generation;
            l.removedAt = at;
            ++list.removed;
        }
        return;
    }
    list.items.erase(std::remove_if(list.items.begin(), list.items.end(),
                                    [&](const Listener& x) { return x.removedAt != 0 || match(x); }),
                     list.items.end());
    list.removed = 0;
}

ListenerId EventDispatcher::add(const std::string& type, Listener l) {
    auto& slot = lists_[type];
    if (!slot) slot = std::make_shared<List>();
    if (l.key.kind) {
        for (const auto& old : slot->items)
            if (old.owner == l.owner && old.key == l.key && !old.gone()) return old.id;
    }
    List& list = writable(slot);
    compact(list);
    list.items.erase(std::remove_if(list.items.begin(), list.items.end(), [](const Listener& x) { return x.dead(); }),
                     list.items.end());
    l.id = nextId_++;
    l.hasLife = l.owner != nullptr;
    auto at = std::find_if(list.items.begin(), list.items.end(),
                           [&](const Listener& x) { return x.priority < l.priority; });
    ListenerId id = l.id;
    list.items.insert(at, std::move(l));
    return id;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, std::function<void(Event&)> fn,
                                             int priority) {
    return addEventListener(type, nullptr, std::move(fn), priority, false);
}

ListenerId EventDispatcher::addEventListener(const std::string& type, const Object* owner,
                                             std::function<void(Event&)> fn, int priority,
                                             bool useWeakReference) {
    Listener l;
    l.priority = priority;
    l.owner = owner;
    if (owner) l.life = owner->lifeline();
    l.weak = useWeakReference;
    l.fn = std::move(fn);
    return add(type, std::move(l));
}

void EventDispatcher::removeMatching(const std::string& type, const Object* owner,
                                     const HandlerKey* key) {
    auto it = lists_.find(type);
    if (it == lists_.end() || !key) return;
    removeFrom(it->second, [&](const Listener& x) { return x.owner == owner && x.key == *key; }, true);
}

void EventDispatcher::removeListener(ListenerId id) {
    for (auto& [type, slot] : lists_) {
        auto match = [&](const Listener& x) { return x.id == id && x.removedAt == 0; };
        if (std::none_of(slot->items.begin(), slot->items.end(), match)) continue;
        removeFrom(slot, match);
        return;
    }
}

void EventDispatcher::removeListenersOf(const Object* owner) {
    if (!owner) return;
    for (auto& [type, slot] : lists_) removeFrom(slot, [&](const Listener& x) { return x.owner == owner; });
}

void EventDispatcher::removeAllListeners() {
    lists_.clear();
    ++clears_;
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return listenerCount(type) > 0;
}

int EventDispatcher::listenerCount(const std::string& type) const {
    auto it = lists_.find(type);
    if (it == lists_.end()) return 0;
    return static_cast<int>(std::count_if(it->second->items.begin(), it->second->items.end(),
                                          [](const Listener& x) { return !x.gone(); }));
}

void EventDispatcher::beginDispatch(Event& e, EventDispatcher* target) {
    e.target_ = target;
    e.currentTarget_ = target;
    e.phase_ = EventPhase::atTarget;
    e.stopped_ = e.stoppedNow_ = e.prevented_ = false;
}

bool EventDispatcher::notifyListeners(Event& e) {
    auto it = lists_.find(e.type());
    if (it == lists_.end() || it->second->items.empty()) return true;
    std::shared_ptr<List> snapshot = it->second;
    // The map's node stays put while listeners run, unless they clear the whole map.
    const std::shared_ptr<List>* slot = &it->second;
    const std::uint64_t clearsBefore = clears_;
    const std::uint64_t begun = snapshot->generation;
    // Listeners added during the dispatch go to a copy of the list; those removed during it
    // are marked later than `begun` and still reached.
    const std::size_t count = snapshot->items.size();
    std::weak_ptr<const void> selfLife = lifeline();
    // A listener may dispatch this same (cached) event object elsewhere: give the remaining
    // listeners of this dispatch their own target and phase back afterwards.
    EventDispatcher* target = e.target_;
    EventPhase phase = e.phase_;
    e.currentTarget_ = this;
    const std::size_t outerCall = snapshot->calling;
    for (std::size_t i = 0; i < count; ++i) {
        const Listener& l = snapshot->items[i];
        if ((l.removedAt != 0 && l.removedAt <= begun) || l.dead()) continue;
        snapshot->calling = i;
        if (l.invoke)
            l.invoke(l.self, l.key, e);
        else
            l.fn(e);
        snapshot->calling = outerCall;
        if (selfLife.expired()) return false;
        e.target_ = target;
        e.currentTarget_ = this;
        e.phase_ = phase;
        if (e.stoppedNow_) break;
    }
    // The last dispatch over this list drops the marked listeners.
    if (snapshot->removed != 0 && snapshot.use_count() == 2 && clears_ == clearsBefore && *slot == snapshot)
        compact(*snapshot);
    return true;
}

bool EventDispatcher::dispatchEvent(Event& e) {
    beginDispatch(e, this);
    // A dispatcher destroyed by one of its listeners may have owned the event: do not read it.
    if (!notifyListeners(e)) return true;
    return !e.isDefaultPrevented();
}

}  // namespace vh
