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
    // A dispatch in progress holds the other reference: leave its snapshot untouched.
    if (list.use_count() > 1) list = std::make_shared<List>(*list);
    return *list;
}

ListenerId EventDispatcher::add(const std::string& type, Listener l) {
    auto& slot = lists_[type];
    if (!slot) slot = std::make_shared<List>();
    if (l.key.kind) {
        for (const auto& old : *slot)
            if (old.owner == l.owner && old.key == l.key && !old.dead()) return old.id;
    }
    List& list = writable(slot);
    list.erase(std::remove_if(list.begin(), list.end(), [](const Listener& x) { return x.dead(); }),
               list.end());
    l.id = nextId_++;
    l.hasLife = l.owner != nullptr;
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const Listener& x) { return x.priority < l.priority; });
    ListenerId id = l.id;
    list.insert(at, std::move(l));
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
    if (it == lists_.end()) return;
    auto match = [&](const Listener& x) { return x.owner == owner && key && x.key == *key; };
    if (std::none_of(it->second->begin(), it->second->end(), match)) return;
    List& list = writable(it->second);
    list.erase(std::remove_if(list.begin(), list.end(), match), list.end());
}

void EventDispatcher::removeListener(ListenerId id) {
    for (auto& [type, slot] : lists_) {
        auto match = [&](const Listener& x) { return x.id == id; };
        if (std::none_of(slot->begin(), slot->end(), match)) continue;
        List& list = writable(slot);
        list.erase(std::remove_if(list.begin(), list.end(), match), list.end());
        return;
    }
}

void EventDispatcher::removeListenersOf(const Object* owner) {
    if (!owner) return;
    for (auto& [type, slot] : lists_) {
        auto match = [&](const Listener& x) { return x.owner == owner; };
        if (std::none_of(slot->begin(), slot->end(), match)) continue;
        List& list = writable(slot);
        list.erase(std::remove_if(list.begin(), list.end(), match), list.end());
    }
}

void EventDispatcher::removeAllListeners() { lists_.clear(); }

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return listenerCount(type) > 0;
}

int EventDispatcher::listenerCount(const std::string& type) const {
    auto it = lists_.find(type);
    if (it == lists_.end()) return 0;
    return static_cast<int>(std::count_if(it->second->begin(), it->second->end(),
                                          [](const Listener& x) { return !x.dead(); }));
}

void EventDispatcher::beginDispatch(Event& e, EventDispatcher* target) {
    e.target_ = target;
    e.currentTarget_ = target;
    e.phase_ = EventPhase::atTarget;
    e.stopped_ = e.stoppedNow_ = e.prevented_ = false;
}

bool EventDispatcher::notifyListeners(Event& e) {
    auto it = lists_.find(e.type());
    if (it == lists_.end() || it->second->empty()) return true;
    std::shared_ptr<List> snapshot = it->second;
    std::weak_ptr<const void> selfLife = lifeline();
    // A listener may dispatch this same (cached) event object elsewhere: give the remaining
    // listeners of this dispatch their own target and phase back afterwards.
    EventDispatcher* target = e.target_;
    EventPhase phase = e.phase_;
    e.currentTarget_ = this;
    for (const Listener& l : *snapshot) {
        if (l.dead()) continue;
        if (l.invoke)
            l.invoke(l.self, l.key, e);
        else
            l.fn(e);
        if (selfLife.expired()) return false;
        e.target_ = target;
        e.currentTarget_ = this;
        e.phase_ = phase;
        if (e.stoppedNow_) break;
    }
    return true;
}

bool EventDispatcher::dispatchEvent(Event& e) {
    beginDispatch(e, this);
    notifyListeners(e);
    return !e.isDefaultPrevented();
}

}  // namespace vh
