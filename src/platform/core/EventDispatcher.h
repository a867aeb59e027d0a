#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace vh {

using ListenerId = std::uint64_t;

// Named events dispatched to listeners.
//
// Rules of a dispatch:
// - listeners are called by priority, higher first, then in order of registration;
// - the list of one dispatch is fixed when it begins: a listener removed during the
//   dispatch is still reached, one added during it is not;
// - registering the same listener (same owner and same handler) again keeps its first place;
// - a listener is never called once its owner is destroyed, weak registration or not: the
//   dispatcher never keeps an owner alive, so registrations cannot form ownership cycles;
// - nested dispatches work, and a dispatcher destroyed by one of its own listeners is not
//   touched again.
// A dispatch allocates nothing unless the list is changed during it (copy on write).
class EventDispatcher : public Object {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override = default;

    // A member handler; its identity is the owner and the handler. E may be any Event
    // subclass: an event of another class reaching it is reported and skipped.
    template <class T, class E>
    ListenerId addEventListener(const std::string& type, T* owner, void (T::*handler)(E&),
                                int priority = 0, bool useWeakReference = false) {
        static_assert(std::is_base_of_v<Object, T>, "listener owners derive from vh::Object");
        static_assert(std::is_base_of_v<Event, E>, "handlers take an Event or a subclass");
        static_assert(sizeof(handler) <= sizeof(HandlerKey::bytes));
        Listener l;
        l.priority = priority;
        l.owner = static_cast<const Object*>(owner);
        l.self = owner;
        l.life = owner->lifeline();
        l.weak = useWeakReference;
        std::memcpy(l.key.bytes.data(), &handler, sizeof(handler));
        l.key.kind = &invokeMember<T, E>;
        l.invoke = &invokeMember<T, E>;
        return add(type, std::move(l));
    }

    // A function handler; its identity is the returned id. With an owner, the handler is
    // skipped once the owner is destroyed and removeListenersOf(owner) removes it.
    ListenerId addEventListener(const std::string& type, std::function<void(Event&)> fn,
                                int priority = 0);
    ListenerId addEventListener(const std::string& type, const Object* owner,
                                std::function<void(Event&)> fn, int priority = 0,
                                bool useWeakReference = false);

    template <class T, class E>
    void removeEventListener(const std::string& type, T* owner, void (T::*handler)(E&)) {
        HandlerKey key;
        std::memcpy(key.bytes.data(), &handler, sizeof(handler));
        key.kind = &invokeMember<T, E>;
        removeMatching(type, static_cast<const Object*>(owner), &key);
    }

    void removeListener(ListenerId id);
    void removeListenersOf(const Object* owner);
    void removeAllListeners();

    bool hasEventListener(const std::string& type) const;
    int listenerCount(const std::string& type) const;

    // Dispatches on this object alone; returns false when a listener prevented the
    // default action of a cancelable event. When a listener destroys this dispatcher the
    // event is not read again (it may have been a member) and the result is true.
    virtual bool dispatchEvent(Event& event);

protected:
    // Calls this object's listeners of the event's type with currentTarget set to this.
    // Returns false when this object was destroyed by one of them.
    bool notifyListeners(Event& event);

    static void beginDispatch(Event& e, EventDispatcher* target);
    static void setPhase(Event& e, EventPhase phase) { e.phase_ = phase; }

private:
    struct HandlerKey;
    using Invoke = void (*)(void* self, const HandlerKey& key, Event& e);
    struct HandlerKey {
        std::array<unsigned char, 16> bytes{};
        Invoke kind = nullptr;
        bool operator==(const HandlerKey& o) const { return kind == o.kind && bytes == o.bytes; }
    };

    struct Listener {
        int priority = 0;
        ListenerId id = 0;
        const Object* owner = nullptr;
        void* self = nullptr;
        std::weak_ptr<const void> life;
        bool hasLife = false;
        bool weak = false;
        HandlerKey key;
        Invoke invoke = nullptr;
        std::function<void(Event&)> fn;
        // 0 while registered; otherwise the list's generation at which it was removed
        // during a dispatch (dispatches begun before that still reach it).
        std::uint64_t removedAt = 0;

        bool dead() const { return owner && life.expired(); }
        bool gone() const { return removedAt != 0 || dead(); }
    };
    // Removing a listener while dispatches of its type run marks it instead of copying the
    // list, so a broadcast in which every listener removes itself stays linear.
    struct List {
        std::vector<Listener> items;
        std::uint64_t generation = 1;
        std::size_t removed = 0;
        // The item the innermost dispatch over this list is calling (none: npos). While a
        // dispatch runs the items stay put, so a listener that removes itself, as every
        // object does when a broadcast ends it, is found without a search.
        std::size_t calling = static_cast<std::size_t>(-1);
    };

    template <class T, class E>
    static void invokeMember(void* self, const HandlerKey& key, Event& e) {
        void (T::*handler)(E&);
        std::memcpy(&handler, key.bytes.data(), sizeof(handler));
        T* owner = static_cast<T*>(self);
        if constexpr (std::is_same_v<E, Event>) {
            (owner->*handler)(e);
        } else if (auto* typed = dynamic_cast<E*>(&e)) {
            (owner->*handler)(*typed);
        } else {
            reportWrongEventClass(e);
        }
    }
    static void reportWrongEventClass(const Event& e);

    ListenerId add(const std::string& type, Listener l);
    void removeMatching(const std::string& type, const Object* owner, const HandlerKey* key);
    // `single`: at most one registered listener matches (a member handler of an owner).
    template <class Match>
    static void removeFrom(std::shared_ptr<List>& slot, Match match, bool single = false);
    static void compact(List& list);
    List& writable(std::shared_ptr<List>& list);

    std::unordered_map<std::string, std::shared_ptr<List>> lists_;
    std::uint64_t clears_ = 0;
    static ListenerId nextId_;
};

}  // namespace vh
