#include "platform/core/EventDispatcher.h"

#include <algorithm>
#include <cstdio>

namespace vh {

namespace {

constexpr std::size_t NONE = static_cast<std::size_t>(-1);
// Below this many listeners a list is searched from end to end; from it on, member handlers
// are found through the hash index.
constexpr std::size_t INDEX_FROM = 24;
// A list is swept of listeners whose owner is gone once it has grown to this many, and then
// each time it has doubled since the last sweep.
constexpr std::size_t SWEEP_FROM = 16;
// Up to this many event types a dispatcher finds a type by comparing names, and
// removeListenersOf looks at every type; past it the dispatcher keeps an owner table.
constexpr std::size_t SCAN_NAMES_UP_TO = 8;

std::size_t hashOwner(const void* owner) {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(owner) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
}

thread_local std::uint64_t removalVisits = 0;

}  // namespace

ListenerId EventDispatcher::nextId_ = 1;

// How many listeners (not marked removed) each owner has in the list of each type: the
// types removeListenersOf(owner) has to visit. Open addressing by owner (linear probing,
// deletion by shifting back), so all of an owner's types lie on one probe run.
struct EventDispatcher::Owners final : Pooled {
    struct Slot {
        const Object* owner = nullptr;  // null: empty
        EventTypes::Id type = 0;
        std::uint32_t count = 0;
    };
    std::vector<Slot, PoolAllocator<Slot>> slots = decltype(slots)(16);
    std::size_t used = 0;

    std::size_t mask() const { return slots.size() - 1; }

    void change(const Object* owner, EventTypes::Id type, int delta) {
        for (std::size_t i = hashOwner(owner) & mask();; i = (i + 1) & mask()) {
            Slot& s = slots[i];
            if (s.owner == owner && s.type == type) {
                if (delta < 0 && s.count <= static_cast<std::uint32_t>(-delta))
                    erase(i);
                else
                    s.count = static_cast<std::uint32_t>(static_cast<std::int64_t>(s.count) + delta);
                return;
            }
            if (!s.owner) {
                if (delta <= 0) return;
                s = Slot{owner, type, static_cast<std::uint32_t>(delta)};
                if (++used * 2 > slots.size()) grow();
                return;
            }
        }
    }

    // One type owner has listeners of; false when it has none.
    bool anyTypeOf(const Object* owner, EventTypes::Id& type) const {
        for (std::size_t i = hashOwner(owner) & mask(); slots[i].owner; i = (i + 1) & mask()) {
            if (slots[i].owner != owner) continue;
            type = slots[i].type;
            return true;
        }
        return false;
    }

    void forget(const Object* owner, EventTypes::Id type) {
        for (std::size_t i = hashOwner(owner) & mask(); slots[i].owner; i = (i + 1) & mask()) {
            if (slots[i].owner == owner && slots[i].type == type) {
                erase(i);
                return;
            }
        }
    }

    void erase(std::size_t hole) {
        // Moves back every later slot of the run that may not lie past the hole.
        for (std::size_t j = (hole + 1) & mask(); slots[j].owner; j = (j + 1) & mask()) {
            const std::size_t home = hashOwner(slots[j].owner) & mask();
            const bool stays = hole <= j ? hole < home && home <= j : hole < home || home <= j;
            if (stays) continue;
            slots[hole] = slots[j];
            hole = j;
        }
        slots[hole] = Slot{};
        --used;
    }

    void grow() {
        decltype(slots) old(slots.size() * 2);
        old.swap(slots);
        for (const Slot& s : old) {
            if (!s.owner) continue;
            std::size_t i = hashOwner(s.owner) & mask();
            while (slots[i].owner) i = (i + 1) & mask();
            slots[i] = s;
        }
    }
};

// Lists, their items and their index live in the block pools, beside the objects they
// belong to.
struct EventDispatcher::List final : Pooled {
    std::vector<Listener, PoolAllocator<Listener>> items;
    // Open addressing by owner, one slot per owner that has listeners here: the place + 1 of
    // its latest listener (0 is empty); each listener holds the place + 1 of the owner's one
    // before it (`ofOwner`), so an owner's listeners are a chain reached in one probe run of
    // distinct owners, however many listeners one owner has. Kept from INDEX_FROM listeners
    // on; rebuilt when places move.
    std::vector<std::uint32_t, PoolAllocator<std::uint32_t>> index;
    bool indexStale = false;
    std::uint32_t refs = 1;
    std::uint64_t generation = 1;
    // Listeners marked removed and still in `items`.
    std::size_t removed = 0;
    std::size_t sweepAt = SWEEP_FROM;
    // The item the innermost dispatch over this list is calling (none: NONE). While a
    // dispatch runs the items stay put, so a listener that removes itself, as every object
    // does when a broadcast ends it, is found without a search.
    std::size_t calling = NONE;

    bool indexed() const { return items.size() >= INDEX_FROM; }

    void place(std::size_t at) {
        const std::size_t mask = index.size() - 1;
        Listener& l = items[at];
        for (std::size_t i = hashOwner(l.owner) & mask;; i = (i + 1) & mask) {
            if (index[i] == 0 || items[index[i] - 1].owner == l.owner) {
                l.ofOwner = index[i];
                index[i] = static_cast<std::uint32_t>(at + 1);
                return;
            }
        }
    }

    // The place + 1 of the owner's latest listener (0: none); each probe is counted in `probes`.
    std::uint32_t latestOf(const Object* owner, std::uint64_t& probes) const {
        const std::size_t mask = index.size() - 1;
        for (std::size_t i = hashOwner(owner) & mask; index[i] != 0; i = (i + 1) & mask) {
            ++probes;
            if (items[index[i] - 1].owner == owner) return index[i];
        }
        return 0;
    }

    void rebuildIndex() {
        std::size_t size = 64;
        while (size < items.size() * 2) size *= 2;
        index.assign(size, 0);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].owner) place(i);
        indexStale = false;
    }

    // A registered member listener of owner and key, or null.
    Listener* findMember(const Object* owner, const HandlerKey& key) {
        if (!indexed()) {
            for (Listener& x : items)
                if (x.owner == owner && x.key == key && !x.gone()) return &x;
            return nullptr;
        }
        // Only the index and the chains change here, never the places or what a dispatch
        // reads: safe while dispatches run.
        if (index.empty() || indexStale) rebuildIndex();
        std::uint64_t probes = 0;
        for (std::uint32_t at = latestOf(owner, probes); at != 0; at = items[at - 1].ofOwner) {
            Listener& x = items[at - 1];
            if (x.key == key && !x.gone()) return &x;
        }
        return nullptr;
    }

    // After an item was appended at the end.
    void appended() {
        if (!indexed() || indexStale) return;
        if (index.empty() || items.size() * 2 > index.size()) {
            indexStale = true;
            return;
        }
        if (items.back().owner) place(items.size() - 1);
    }

    // Drops the marked listeners, and those of destroyed owners with `dead` (uncounted in
    // `owners`, the table of the dispatcher whose list of `type` this is). No dispatch may be
    // running over the list.
    void compact(bool dead, Owners* owners = nullptr, EventTypes::Id type = 0) {
        const std::size_t before = items.size();
        std::erase_if(items, [&](const Listener& x) {
            if (x.removedAt != 0) return true;
            if (!dead || !x.dead()) return false;
            if (owners) owners->change(x.owner, type, -1);
            return true;
        });
        removed = 0;
        if (items.size() != before) indexStale = true;
        if (!indexed()) index.clear();
    }

    bool hasLive() const {
        return std::any_of(items.begin(), items.end(), [](const Listener& x) { return !x.gone(); });
    }
};

EventDispatcher::~EventDispatcher() {
    for (Frame* f = dispatching_; f; f = f->outer) f->destroyed = true;
    for (Entry& e : lists_)
        if (--e.list->refs == 0) delete e.list;
    delete owners_;
}

std::uint64_t EventDispatcher::listenersVisitedByRemovals() { return removalVisits; }

void EventDispatcher::counted(const Listener& l, EventTypes::Id type, int delta) {
    if (owners_ && l.owner) owners_->change(l.owner, type, delta);
}

void EventDispatcher::reportWrongEventClass(const Event& e) {
    std::fprintf(stderr, "event: a listener of \"%s\" expects another event class; skipped\n",
                 e.type().c_str());
}

EventDispatcher::Entry* EventDispatcher::entryOf(EventTypes::Id type) {
    auto it = std::lower_bound(lists_.begin(), lists_.end(), type,
                               [](const Entry& e, EventTypes::Id t) { return e.type < t; });
    return it != lists_.end() && it->type == type ? &*it : nullptr;
}

EventDispatcher::Entry* EventDispatcher::entryNamed(std::string_view name) {
    if (lists_.size() <= SCAN_NAMES_UP_TO) {
        for (Entry& e : lists_)
            if (*e.name == name) return &e;
        return nullptr;
    }
    return entryOf(EventTypes::find(name));
}

const EventDispatcher::Entry* EventDispatcher::entryNamed(std::string_view name) const {
    return const_cast<EventDispatcher*>(this)->entryNamed(name);
}

template <class Match>
void EventDispatcher::removeFrom(Entry& entry, Match match, bool single) {
    List& list = *entry.list;
    if (list.refs > 1) {
        // Dispatches are running over this list: mark, and let the last one compact it.
        if (single && list.calling < list.items.size()) {
            Listener& l = list.items[list.calling];
            if (l.removedAt == 0 && match(l)) {
                l.removedAt = ++list.generation;
                ++list.removed;
                counted(l, entry.type, -1);
                return;
            }
        }
        std::uint64_t at = 0;
        for (Listener& l : list.items) {
            if (l.removedAt != 0 || !match(l)) continue;
            if (at == 0) at = ++list.generation;
            l.removedAt = at;
            ++list.removed;
            counted(l, entry.type, -1);
            if (single) break;
        }
        return;
    }
    list.compact(false);
    const std::size_t before = list.items.size();
    std::erase_if(list.items, [&](const Listener& l) {
        if (!match(l)) return false;
        counted(l, entry.type, -1);
        return true;
    });
    if (list.items.size() != before) list.indexStale = true;
    if (!list.indexed()) list.index.clear();
}

ListenerId EventDispatcher::add(std::string_view type, Listener l) {
    Entry* found = entryNamed(type);
    if (!found) {
        const EventTypes::Id id = EventTypes::idOf(type);
        auto at = std::lower_bound(lists_.begin(), lists_.end(), id,
                                   [](const Entry& e, EventTypes::Id t) { return e.type < t; });
        found = &*lists_.insert(at, Entry{id, &EventTypes::nameOf(id), new List()});
        if (!owners_ && lists_.size() > SCAN_NAMES_UP_TO) {
            owners_ = new Owners();
            for (const Entry& e : lists_)
                for (const Listener& x : e.list->items)
                    if (x.removedAt == 0) counted(x, e.type, +1);
        }
    }
    Entry& entry = *found;
    addedByType_[entry.type % addedByType_.size()].fetch_add(1, std::memory_order_relaxed);
    if (l.key.kind) {
        if (const Listener* old = entry.list->findMember(l.owner, l.key)) return old->id;
    }
    if (entry.list->refs > 1) {
        // A dispatch in progress holds the list: leave its snapshot untouched. The copy leaves
        // out the listeners already removed.
        List* copy = new List();
        copy->items.reserve(entry.list->items.size() + 1);
        for (const Listener& x : entry.list->items)
            if (x.removedAt == 0) copy->items.push_back(x);
        copy->sweepAt = entry.list->sweepAt;
        copy->indexStale = true;
        --entry.list->refs;
        entry.list = copy;
    }
    List& list = *entry.list;
    if (list.removed * 2 >= list.items.size() && list.removed != 0) list.compact(false);
    if (list.items.size() >= list.sweepAt) {
        list.compact(true, owners_, entry.type);
        list.sweepAt = std::max(SWEEP_FROM, list.items.size() * 2);
    }
    l.id = nextId_++;
    const ListenerId newId = l.id;
    counted(l, entry.type, +1);
    if (list.items.empty() || list.items.back().priority >= l.priority) {
        list.items.push_back(std::move(l));
        list.appended();
    } else {
        // Higher priorities first, then order of registration: after every item of the same
        // or a higher priority. The items are kept in that order, so a binary search finds it.
        auto pos = std::partition_point(list.items.begin(), list.items.end(),
                                        [&](const Listener& x) { return x.priority >= l.priority; });
        list.items.insert(pos, std::move(l));
        list.indexStale = true;
    }
    return newId;
}

ListenerId EventDispatcher::addEventListener(std::string_view type, std::function<void(Event&)> fn,
                                             int priority) {
    return addEventListener(type, nullptr, std::move(fn), priority, false);
}

ListenerId EventDispatcher::addEventListener(std::string_view type, const Object* owner,
                                             std::function<void(Event&)> fn, int priority,
                                             bool useWeakReference) {
    (void)useWeakReference;  // never kept alive either way
    Listener l;
    l.priority = priority;
    l.owner = owner;
    if (owner) l.life = owner->lifeline();
    l.fn = std::move(fn);
    return add(type, std::move(l));
}

void EventDispatcher::removeMatching(std::string_view type, const Object* owner, const HandlerKey& key) {
    Entry* entry = entryNamed(type);
    if (!entry) return;
    List& list = *entry->list;
    // Not a listener of a destroyed owner that lived at the same address: in a dispatch only
    // one listener is marked, and it must be the live owner's.
    auto match = [&](const Listener& x) { return x.owner == owner && x.key == key && !x.dead(); };
    if (list.indexed()) {
        // A long list: mark the one listener, found where a dispatch is calling it or through
        // the index, and compact once half of the list is marked, so that objects leaving
        // one by one, in a broadcast or not, stay linear.
        Listener* l = nullptr;
        if (list.refs > 1 && list.calling < list.items.size() && list.items[list.calling].removedAt == 0 &&
            match(list.items[list.calling]))
            l = &list.items[list.calling];
        else
            l = list.findMember(owner, key);
        if (l) {
            l->removedAt = ++list.generation;
            ++list.removed;
            counted(*l, entry->type, -1);
            if (list.refs == 1 && list.removed * 2 >= list.items.size()) list.compact(false);
        }
    } else {
        removeFrom(*entry, match, true);
    }
}

void EventDispatcher::removeListener(ListenerId id) {
    for (Entry& entry : lists_) {
        auto match = [&](const Listener& x) { return x.id == id && x.removedAt == 0; };
        if (std::none_of(entry.list->items.begin(), entry.list->items.end(), match)) continue;
        removeFrom(entry, match, true);
        return;
    }
}

void EventDispatcher::removeOwned(Entry& entry, const Object* owner) {
    List& list = *entry.list;
    if (!list.indexed()) {
        removalVisits += list.items.size();
        removeFrom(entry, [&](const Listener& x) { return x.owner == owner; });
        return;
    }
    // A long list: mark the owner's listeners, found through the index, as removeMatching
    // does, and compact once half of the list is marked.
    if (list.index.empty() || list.indexStale) list.rebuildIndex();
    std::uint64_t at = 0;
    for (std::uint32_t p = list.latestOf(owner, removalVisits); p != 0; p = list.items[p - 1].ofOwner) {
        Listener& x = list.items[p - 1];
        ++removalVisits;
        if (x.removedAt != 0) continue;
        if (at == 0) at = ++list.generation;
        x.removedAt = at;
        ++list.removed;
        counted(x, entry.type, -1);
    }
    if (at != 0 && list.refs == 1 && list.removed * 2 >= list.items.size()) list.compact(false);
}

void EventDispatcher::removeListenersOf(const Object* owner) {
    if (!owner) return;
    if (!owners_) {
        for (Entry& entry : lists_) removeOwned(entry, owner);
        return;
    }
    EventTypes::Id type = 0;
    while (owners_->anyTypeOf(owner, type)) {
        if (Entry* entry = entryOf(type)) removeOwned(*entry, owner);
        owners_->forget(owner, type);  // gone already, unless the table was out of step
    }
}

void EventDispatcher::removeAllListeners() {
    decltype(lists_) gone;
    gone.swap(lists_);
    ++clears_;
    delete owners_;
    owners_ = nullptr;
    for (Entry& e : gone)
        if (--e.list->refs == 0) delete e.list;
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    const Entry* entry = entryNamed(type);
    return entry && entry->list->hasLive();
}

bool EventDispatcher::hasListenersOf(EventTypes::Id type) const {
    const Entry* entry = const_cast<EventDispatcher*>(this)->entryOf(type);
    return entry && entry->list->hasLive();
}

int EventDispatcher::listenerCount(std::string_view type) const {
    const Entry* entry = entryNamed(type);
    if (!entry) return 0;
    const auto& items = entry->list->items;
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const Listener& x) { return !x.gone(); }));
}

void EventDispatcher::beginDispatch(Event& e, EventDispatcher* target) {
    e.target_ = target;
    e.currentTarget_ = target;
    e.phase_ = EventPhase::atTarget;
    e.stopped_ = e.stoppedNow_ = e.prevented_ = false;
}

bool EventDispatcher::notifyListeners(Event& e) {
    if (lists_.empty()) return true;
    // An event dispatched for the first time to a small dispatcher is found by its name; it
    // is interned once it meets a dispatcher with many types.
    Entry* entry = e.typeId_ != 0 || lists_.size() > SCAN_NAMES_UP_TO ? entryOf(e.typeId()) : entryNamed(e.type());
    if (!entry || entry->list->items.empty()) return true;
    const EventTypes::Id type = entry->type;
    List* list = entry->list;
    ++list->refs;
    // Whatever happens below (a listener destroying this dispatcher, or throwing), the
    // dispatch gives its hold on the list back and leaves the chain of running dispatches.
    Frame frame{dispatching_, false};
    dispatching_ = &frame;
    struct Leave {
        EventDispatcher* self;
        Frame& frame;
        List* list;
        ~Leave() {
            if (!frame.destroyed) self->dispatching_ = frame.outer;
            if (--list->refs == 0) delete list;
        }
    } leave{this, frame, list};

    const std::uint64_t clearsBefore = clears_;
    const std::uint64_t begun = list->generation;
    // Listeners added during the dispatch go to a copy of the list; those removed during it
    // are marked later than `begun` and still reached.
    const std::size_t count = list->items.size();
    // A listener may dispatch this same (cached) event object elsewhere: give the remaining
    // listeners of this dispatch their own target and phase back afterwards.
    EventDispatcher* target = e.target_;
    EventPhase phase = e.phase_;
    e.currentTarget_ = this;
    const std::size_t outerCall = list->calling;
    bool sawDead = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Listener& l = list->items[i];
        if (l.removedAt != 0 && l.removedAt <= begun) continue;
        if (l.dead()) {
            sawDead = true;
            continue;
        }
        list->calling = i;
        if (l.key.kind)
            l.key.kind(l.self, l.key, e);
        else
            l.fn(e);
        list->calling = outerCall;
        if (frame.destroyed) return false;
        e.target_ = target;
        e.currentTarget_ = this;
        e.phase_ = phase;
        if (e.stoppedNow_) break;
    }
    // The last dispatch over this list drops the marked listeners and those of owners gone.
    if ((list->removed != 0 || sawDead) && list->refs == 2 && clears_ == clearsBefore) {
        Entry* now = entryOf(type);
        if (now && now->list == list) list->compact(true, owners_, type);
    }
    return true;
}

bool EventDispatcher::dispatchEvent(Event& e) {
    beginDispatch(e, this);
    // A dispatcher destroyed by one of its listeners may have owned the event: do not read it.
    if (!notifyListeners(e)) return true;
    return !e.isDefaultPrevented();
}

}  // namespace vh
