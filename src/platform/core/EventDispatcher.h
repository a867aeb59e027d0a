#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Event.h"
#include "platform/core/EventTypes.h"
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
// Costs: event names are interned to numbers (EventTypes), so finding the listeners of an
// event is a search among the few event types this object has listeners for; an object
// that never had listeners holds no heap memory. A type's list stays, empty, once its last
// listener goes (freeing it then left holes that scattered the objects made afterwards and
// made their teardown slower). Adding a listener is amortised constant time even
// with thousands on one list: a member handler already registered is found through a hash
// index, listeners of equal or lower priority than the last are appended, and listeners of
// destroyed owners are swept out in batches. removeListenersOf(owner) costs in proportion to
// the owner's own listeners, in a dispatch or not: a long list finds an owner's listeners
// through its index (kept by owner), and a dispatcher with many event types (a shared bus)
// keeps a table of the types each owner listens to.
class EventDispatcher : public Object {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    // A member handler; its identity is the owner and the handler. E may be any Event
    // subclass: an event of another class reaching it is reported and skipped.
    template <class T, class E>
    ListenerId addEventListener(std::string_view type, T* owner, void (T::*handler)(E&),
                                int priority = 0, bool useWeakReference = false) {
        static_assert(std::is_base_of_v<Object, T>, "listener owners derive from vh::Object");
        static_assert(std::is_base_of_v<Event, E>, "handlers take an Event or a subclass");
        static_assert(sizeof(handler) <= sizeof(HandlerKey::bytes));
        (void)useWeakReference;  // never kept alive either way (see the rules above)
        Listener l;
        l.priority = priority;
        l.owner = static_cast<const Object*>(owner);
        l.self = owner;
        l.life = owner->lifeline();
        std::memcpy(l.key.bytes.data(), &handler, sizeof(handler));
        l.key.kind = &invokeMember<T, E>;
        return add(type, std::move(l));
    }

    // A function handler; its identity is the returned id. With an owner, the handler is
    // skipped once the owner is destroyed and removeListenersOf(owner) removes it.
    ListenerId addEventListener(std::string_view type, std::function<void(Event&)> fn,
                                int priority = 0);
    ListenerId addEventListener(std::string_view type, const Object* owner,
                                std::function<void(Event&)> fn, int priority = 0,
                                bool useWeakReference = false);

    template <class T, class E>
    void removeEventListener(std::string_view type, T* owner, void (T::*handler)(E&)) {
        HandlerKey key;
        std::memcpy(key.bytes.data(), &handler, sizeof(handler));
        key.kind = &invokeMember<T, E>;
        removeMatching(type, static_cast<const Object*>(owner), key);
    }

    void removeListener(ListenerId id);
    void removeListenersOf(const Object* owner);
    void removeAllListeners();
    // How many listeners removeListenersOf has looked at on this thread so far (its cost,
    // read by tests).
    static std::uint64_t listenersVisitedByRemovals();

    bool hasEventListener(std::string_view type) const;
    // --- Dispatching only where someone listens (used by the collision engine's delivery) ---
    // hasEventListener by the interned type.
    bool hasListenersOf(EventTypes::Id type) const;
    // How many listeners of `type` have been added to any dispatcher so far (a few types may
    // share one count). While it stays the same, a dispatcher seen without a live
    // listener of the type still has none: a caller may skip dispatching the type there
    // without looking at the dispatcher again.
    static std::uint64_t listenersAdded(EventTypes::Id type) {
        return addedByType_[type % addedByType_.size()].load(std::memory_order_relaxed);
    }
    // --- end ---
    int listenerCount(std::string_view type) const;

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
    // The identity of a member handler; `kind` also calls it (null for a function handler).
    struct HandlerKey {
        std::array<unsigned char, 16> bytes{};
        Invoke kind = nullptr;
        bool operator==(const HandlerKey& o) const { return kind == o.kind && bytes == o.bytes; }
    };

    struct Listener {
        ListenerId id = 0;
        const Object* owner = nullptr;
        void* self = nullptr;
        std::weak_ptr<const void> life;
        HandlerKey key;
        std::function<void(Event&)> fn;
        // 0 while registered; otherwise the list's generation at which it was removed
        // (dispatches begun before that still reach it).
        std::uint64_t removedAt = 0;
        int priority = 0;
        // In a long list: the place + 1 of the same owner's listener before this one (0: none).
        std::uint32_t ofOwner = 0;

        bool dead() const { return owner && life.expired(); }
        bool gone() const { return removedAt != 0 || dead(); }
    };
    struct List;
    struct Owners;
    // One event type's listeners, in a list shared by the dispatcher and by every dispatch
    // running over it (reference counted without atomics: dispatch is single-threaded).
    struct Entry {
        EventTypes::Id type;
        const std::string* name;  // kept by EventTypes
        List* list;
    };
    // A dispatch of this object in progress; the destructor marks them all, so a dispatch
    // whose dispatcher a listener destroyed touches nothing of it again.
    struct Frame {
        Frame* outer;
        bool destroyed;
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

    ListenerId add(std::string_view type, Listener l);
    void removeMatching(std::string_view type, const Object* owner, const HandlerKey& key);
    // `single`: at most one registered listener matches (a member handler of an owner).
    template <class Match>
    void removeFrom(Entry& entry, Match match, bool single = false);
    // Removes every listener of owner from one type's list.
    void removeOwned(Entry& entry, const Object* owner);
    // Keeps the owner table (if any) in step with a listener added (+1) to the list of `type`,
    // or removed from it (-1).
    void counted(const Listener& l, EventTypes::Id type, int delta);
    Entry* entryOf(EventTypes::Id type);
    // The few types of a small dispatcher are compared by name, which is cheaper than
    // interning the name; a dispatcher with many types interns it.
    Entry* entryNamed(std::string_view name);
    const Entry* entryNamed(std::string_view name) const;

    std::vector<Entry, PoolAllocator<Entry>> lists_;  // by type
    // Which types each owner listens to, kept once this dispatcher has many types.
    Owners* owners_ = nullptr;
    Frame* dispatching_ = nullptr;
    std::uint64_t clears_ = 0;
    static ListenerId nextId_;
    static inline std::array<std::atomic<std::uint64_t>, 256> addedByType_{};
};

}  // namespace vh
