#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

using namespace vh;

namespace {

struct Recorder : Object {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onA(Event&) { log->push_back(name); }
    void onB(Event&) { log->push_back(name + "b"); }
};

struct Fixture : ::testing::Test {
    EventDispatcher d;
    std::vector<std::string> log;
    Event e{"ping"};
    Recorder make(const std::string& n) {
        Recorder r;
        r.log = &log;
        r.name = n;
        return r;
    }
};

}  // namespace

TEST_F(Fixture, PriorityThenRegistrationOrder) {
    Recorder a = make("a"), b = make("b"), c = make("c"), x = make("x");
    d.addEventListener("ping", &a, &Recorder::onA);
    d.addEventListener("ping", &b, &Recorder::onA, 5);
    d.addEventListener("ping", &c, &Recorder::onA);
    d.addEventListener("ping", &x, &Recorder::onA, -1);
    d.addEventListener("ping", [&](Event&) { log.push_back("fn"); }, 5);
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "fn", "a", "c", "x"}));
}

TEST_F(Fixture, SameListenerTwiceKeepsFirstPlace) {
    Recorder a = make("a"), b = make("b");
    ListenerId first = d.addEventListener("ping", &a, &Recorder::onA);
    d.addEventListener("ping", &b, &Recorder::onA);
    EXPECT_EQ(d.addEventListener("ping", &a, &Recorder::onA, 10), first);
    d.addEventListener("ping", &a, &Recorder::onB);  // another handler of the same owner is new
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "ab"}));
    d.removeEventListener("ping", &a, &Recorder::onA);
    log.clear();
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "ab"}));
}

TEST_F(Fixture, ListIsFixedWhenDispatchBegins) {
    Recorder a = make("a"), b = make("b"), c = make("c");
    d.addEventListener("ping", &a, &Recorder::onA);
    d.addEventListener("ping", [&](Event&) {
        log.push_back("remover");
        d.removeEventListener("ping", &b, &Recorder::onA);
        d.addEventListener("ping", &c, &Recorder::onA, 100);
    });
    d.addEventListener("ping", &b, &Recorder::onA);
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "remover", "b"}));
    log.clear();
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "remover"}));
}

TEST_F(Fixture, DestroyedOwnerIsNeverCalled) {
    auto a = std::make_unique<Recorder>(make("a"));
    auto b = std::make_unique<Recorder>(make("b"));
    d.addEventListener("ping", [&](Event&) { b.reset(); });
    d.addEventListener("ping", b.get(), &Recorder::onA, 0, true);
    d.addEventListener("ping", a.get(), &Recorder::onA);
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(d.listenerCount("ping"), 2);
    a.reset();
    EXPECT_EQ(d.listenerCount("ping"), 1);
}

TEST_F(Fixture, NestedDispatchAndDispatcherDestroyedDuringDispatch) {
    auto owned = std::make_unique<EventDispatcher>();
    Event inner("inner");
    int depth = 0, innerCalls = 0;
    owned->addEventListener("inner", [&](Event& ev) {
        ++innerCalls;
        EXPECT_EQ(ev.currentTarget(), owned.get());
    });
    owned->addEventListener("ping", [&](Event& ev) {
        ++depth;
        owned->dispatchEvent(inner);
        EXPECT_EQ(ev.type(), "ping");
        owned.reset();
    });
    owned->addEventListener("ping", [&](Event&) { ADD_FAILURE() << "reached after destruction"; });
    owned->dispatchEvent(e);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(innerCalls, 1);
}

TEST_F(Fixture, StopImmediateAndPreventDefault) {
    Event cancelable("ping", false, true);
    d.addEventListener("ping", [&](Event& ev) {
        ev.preventDefault();
        ev.stopListeners();
    });
    d.addEventListener("ping", [&](Event&) { ADD_FAILURE(); });
    EXPECT_FALSE(d.dispatchEvent(cancelable));
    EXPECT_TRUE(d.dispatchEvent(e));  // a non-cancelable event cannot be prevented
}

TEST_F(Fixture, WrongEventClassIsSkipped) {
    struct Special : Event {
        Special() : Event("ping") {}
        int value = 7;
    };
    struct Typed : Object {
        int got = 0;
        void on(Special& s) { got = s.value; }
    } t;
    d.addEventListener("ping", &t, &Typed::on);
    d.dispatchEvent(e);
    EXPECT_EQ(t.got, 0);
    Special s;
    d.dispatchEvent(s);
    EXPECT_EQ(t.got, 7);
}

TEST_F(Fixture, CachedEventRedispatchedElsewhereKeepsOuterTarget) {
    EventDispatcher other;
    other.addEventListener("ping", [&](Event& ev) { EXPECT_EQ(ev.target(), &other); });
    d.addEventListener("ping", [&](Event& ev) { other.dispatchEvent(ev); });
    d.addEventListener("ping", [&](Event& ev) {
        EXPECT_EQ(ev.target(), &d);
        EXPECT_EQ(ev.currentTarget(), &d);
        log.push_back("outer");
    });
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
}

TEST_F(Fixture, DispatcherOwningItsEventMayBeDestroyedByAListener) {
    struct Owner : EventDispatcher {
        Event own{"ping", false, true};
    };
    auto owner = std::make_unique<Owner>();
    owner->addEventListener("ping", [&](Event& ev) {
        ev.preventDefault();
        owner.reset();  // frees the event being dispatched
    });
    Owner* raw = owner.get();
    EXPECT_TRUE(raw->dispatchEvent(raw->own));  // run under ASan: no read of the freed event
    EXPECT_EQ(owner, nullptr);
}

TEST_F(Fixture, ListenersRemovingThemselvesInABroadcast) {
    std::vector<ListenerId> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(d.addEventListener("ping", [&, i](Event&) {
            log.push_back(std::to_string(i));
            d.removeListener(ids[i]);
        }));
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(d.listenerCount("ping"), 0);
    log.clear();
    d.dispatchEvent(e);
    EXPECT_TRUE(log.empty());
}

TEST_F(Fixture, RemovalsAndAdditionsMixedDuringNestedDispatches) {
    Recorder a = make("a"), b = make("b"), c = make("c");
    int depth = 0;
    d.addEventListener("ping", [&](Event& ev) {
        if (depth++ > 0) return;
        d.dispatchEvent(ev);  // the inner dispatch removes b
        d.addEventListener("ping", &c, &Recorder::onA);
        d.removeEventListener("ping", &a, &Recorder::onA);
    });
    d.addEventListener("ping", [&](Event&) {
        if (depth == 2) d.removeEventListener("ping", &b, &Recorder::onA);
    });
    d.addEventListener("ping", &a, &Recorder::onA);
    d.addEventListener("ping", &b, &Recorder::onA);
    d.dispatchEvent(e);
    // Inner dispatch: a, then b (removed during it). Outer goes on: a and b were removed
    // after it began and are still reached; c was added during it and is not.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));
    log.clear();
    depth = 5;
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"c"}));
    EXPECT_EQ(d.listenerCount("ping"), 3);
}

namespace {

// Removes its own member listener when called; `nest` dispatches the event again once from
// inside its call.
struct SelfRemover : Object {
    EventDispatcher* d = nullptr;
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool nest = false;
    void on(Event& ev) {
        log->push_back(name);
        d->removeEventListener("ping", this, &SelfRemover::on);
        if (nest) {
            nest = false;
            d->dispatchEvent(ev);
        }
    }
};

}  // namespace

// Short lists are searched, long ones indexed: both sizes behave the same.
TEST_F(Fixture, MemberListenersRemovingThemselvesAcrossANestedBroadcast) {
    for (int n : {5, 60}) {
        SCOPED_TRACE(n);
        log.clear();
        std::vector<std::unique_ptr<SelfRemover>> objects;
        for (int i = 0; i < n; ++i) {
            auto r = std::make_unique<SelfRemover>();
            r->d = &d;
            r->log = &log;
            r->name = std::to_string(i);
            r->nest = i == 1;
            d.addEventListener("ping", r.get(), &SelfRemover::on);
            objects.push_back(std::move(r));
        }
        d.dispatchEvent(e);
        // The inner dispatch began after 0 and 1 left; 2 and on left during the outer one,
        // which still reaches them.
        std::vector<std::string> expected;
        for (int i = 0; i < n; ++i) expected.push_back(std::to_string(i));
        for (int i = 2; i < n; ++i) expected.push_back(std::to_string(i));
        EXPECT_EQ(log, expected);
        EXPECT_EQ(d.listenerCount("ping"), 0);
        log.clear();
        d.dispatchEvent(e);
        EXPECT_TRUE(log.empty());
        // Registered again, an object takes a new place at the end.
        d.addEventListener("ping", objects[3].get(), &SelfRemover::on);
        d.addEventListener("ping", objects[0].get(), &SelfRemover::on);
        d.dispatchEvent(e);
        EXPECT_EQ(log, (std::vector<std::string>{"3", "0"}));
        EXPECT_EQ(d.listenerCount("ping"), 0);
    }
}

namespace {

// The rules of a dispatch written the plain way: every listener in one vector, searched from
// end to end. The dispatcher must call the same listeners in the same order.
struct Model {
    struct Entry {
        int owner;    // index of the owner, -1 for a function listener without one
        int handler;  // 0 or 1 for the two member handlers; a function listener's tag
        int priority;
        long order;
        ListenerId id;
        bool fn = false;
    };
    std::vector<Entry> entries;
    long next = 0;

    const Entry* member(int owner, int handler) const {
        for (const Entry& x : entries)
            if (!x.fn && x.owner == owner && x.handler == handler) return &x;
        return nullptr;
    }
    void add(Entry x) {
        x.order = next++;
        entries.push_back(x);
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.priority != b.priority ? a.priority > b.priority : a.order < b.order;
        });
    }
    template <class P>
    void removeIf(P p) {
        std::erase_if(entries, p);
    }
};

struct Tagged : Object {
    std::vector<std::string>* log = nullptr;
    int index = 0;
    void onA(Event&) { log->push_back("m" + std::to_string(index) + "a"); }
    void onB(Event&) { log->push_back("m" + std::to_string(index) + "b"); }
};

}  // namespace

// Seeded runs of adds (new, repeated and function listeners, with an owner or not, mixed
// priorities), removals (by handler, by id, by owner), owners destroyed and dispatches, on
// lists short and long enough to be indexed, swept and compacted, on a dispatcher of one
// event type and on one of a dozen (which keeps a table of each owner's types), against the
// plain model.
TEST_F(Fixture, LongAndShortListsFollowThePlainRules) {
    for (int types : {1, 12}) {
    for (int owners : {6, 40, 400}) {
        SCOPED_TRACE(testing::Message() << owners << " owners, " << types << " types");
        EventDispatcher dispatcher;
        std::mt19937 rng(static_cast<unsigned>(owners * types));
        std::vector<std::unique_ptr<Tagged>> objects(static_cast<std::size_t>(owners));
        auto revive = [&](int i) {
            objects[i] = std::make_unique<Tagged>();
            objects[i]->log = &log;
            objects[i]->index = i;
        };
        for (int i = 0; i < owners; ++i) revive(i);
        std::vector<std::string> names;
        for (int t = 0; t < types; ++t) names.push_back("ping" + std::to_string(t));
        std::vector<Model> models(static_cast<std::size_t>(types));
        auto removeEverywhere = [&](auto p) {
            for (Model& m : models) m.removeIf(p);
        };
        std::vector<std::pair<int, ListenerId>> fnIds;  // type, id
        log.clear();
        int dispatches = 0;
        // Most steps on one busy type, the others on any type.
        for (int step = 0; step < owners * 30 * (types > 1 ? 2 : 1); ++step) {
            const int what = static_cast<int>(rng() % 100);
            const int i = static_cast<int>(rng() % owners);
            const int t = rng() % 2 == 0 ? 0 : static_cast<int>(rng() % types);
            const std::string& type = names[t];
            Model& model = models[t];
            const int priority = rng() % 4 == 0 ? static_cast<int>(rng() % 3) - 1 : 0;
            const int handler = static_cast<int>(rng() % 2);
            auto method = handler == 0 ? &Tagged::onA : &Tagged::onB;
            if (what < 45) {
                const ListenerId id = dispatcher.addEventListener(type, objects[i].get(), method, priority);
                if (const Model::Entry* old = model.member(i, handler))
                    EXPECT_EQ(id, old->id);
                else
                    model.add({i, handler, priority, 0, id});
            } else if (what < 52) {
                const int tag = static_cast<int>(fnIds.size());
                const bool owned = rng() % 2 == 0;
                auto fn = [this, tag](Event&) { log.push_back("f" + std::to_string(tag)); };
                const ListenerId id = owned ? dispatcher.addEventListener(type, objects[i].get(), fn, priority)
                                            : dispatcher.addEventListener(type, fn, priority);
                fnIds.emplace_back(t, id);
                model.add({owned ? i : -1, tag, priority, 0, id, true});
            } else if (what < 72) {
                dispatcher.removeEventListener(type, objects[i].get(), method);
                model.removeIf([&](const Model::Entry& x) { return !x.fn && x.owner == i && x.handler == handler; });
            } else if (what < 76 && !fnIds.empty()) {
                const auto [ft, id] = fnIds[rng() % fnIds.size()];
                dispatcher.removeListener(id);
                models[ft].removeIf([&](const Model::Entry& x) { return x.fn && x.id == id; });
            } else if (what < 80) {
                dispatcher.removeListenersOf(objects[i].get());
                removeEverywhere([&](const Model::Entry& x) { return x.owner == i; });
            } else if (what < 86) {
                // The owner is destroyed; a new object (maybe at the same address) takes its place.
                objects[i].reset();
                revive(i);
                removeEverywhere([&](const Model::Entry& x) { return x.owner == i; });
            } else {
                log.clear();
                Event ev(type);
                dispatcher.dispatchEvent(ev);
                std::vector<std::string> expected;
                for (const Model::Entry& x : model.entries)
                    expected.push_back(x.fn ? "f" + std::to_string(x.handler)
                                            : "m" + std::to_string(x.owner) + (x.handler == 0 ? "a" : "b"));
                ASSERT_EQ(log, expected) << "at step " << step << ", type " << t;
                ASSERT_EQ(dispatcher.listenerCount(type), static_cast<int>(model.entries.size()));
                ++dispatches;
            }
        }
        EXPECT_GT(dispatches, owners);
        for (int t = 0; t < types; ++t)
            EXPECT_EQ(dispatcher.listenerCount(names[t]), static_cast<int>(models[t].entries.size())) << t;
    }
    }
}

namespace {

// An object on a bus of several types that leaves it through removeListenersOf: itself when
// its "ping" handler runs (`leaveSelf`), another object (`other`), or it ends inside its own
// handler (`endSelf`: removeListenersOf, then the object is freed).
struct Leaver : Object {
    EventDispatcher* bus = nullptr;
    std::vector<std::string>* log = nullptr;
    std::string name;
    Leaver* other = nullptr;
    bool leaveSelf = false;
    std::unique_ptr<Leaver>* endSelf = nullptr;
    void onPing(Event&) {
        log->push_back(name);
        if (other) bus->removeListenersOf(other);
        if (leaveSelf) bus->removeListenersOf(this);
        if (endSelf) {
            bus->removeListenersOf(this);
            endSelf->reset();  // frees this
        }
    }
    void onPong(Event&) { log->push_back(name + "p"); }
};

}  // namespace

// removeListenersOf in a dispatch: listeners removed during it are still reached by it, the
// owner's listeners of other types and on other dispatchers are handled as they should be,
// and an owner that registers again takes a new place at the end. On short lists and on long
// (indexed) ones, on a dispatcher of two types and on one of a dozen (owner table).
TEST_F(Fixture, RemovingOwnersDuringABroadcast) {
    for (int extraTypes : {0, 10}) {
    for (int n : {6, 60}) {
        SCOPED_TRACE(testing::Message() << n << " owners, " << extraTypes << " more types");
        log.clear();
        EventDispatcher bus, other;
        std::vector<std::unique_ptr<Leaver>> objects;
        for (int i = 0; i < n; ++i) {
            auto o = std::make_unique<Leaver>();
            o->bus = &bus;
            o->log = &log;
            o->name = std::to_string(i);
            bus.addEventListener("ping", o.get(), &Leaver::onPing);
            bus.addEventListener("pong", o.get(), &Leaver::onPong);
            for (int t = 0; t < extraTypes; ++t)
                if (i % extraTypes == t) bus.addEventListener("extra" + std::to_string(t), o.get(), &Leaver::onPong);
            other.addEventListener("ping", o.get(), &Leaver::onPing);
            objects.push_back(std::move(o));
        }
        // 0 removes 3 (later, still reached in this dispatch) and 1 (earlier removal: 1 is next,
        // still reached); 2 leaves in its own handler; 4 ends inside its own handler; every
        // odd one from 5 on leaves in its handler.
        objects[0]->other = objects[3].get();
        objects[2]->leaveSelf = true;
        objects[4]->endSelf = &objects[4];
        for (int i = 5; i < n; i += 2) objects[i]->leaveSelf = true;
        objects[1]->other = objects[0].get();
        Event ping("ping"), pong("pong");
        bus.dispatchEvent(ping);
        std::vector<std::string> expected;
        for (int i = 0; i < n; ++i) expected.push_back(std::to_string(i));
        EXPECT_EQ(log, expected);
        EXPECT_EQ(objects[4], nullptr);

        std::vector<int> left;  // still listening
        for (int i = 0; i < n; ++i)
            if (i != 0 && i != 2 && i != 3 && i != 4 && !(i >= 5 && i % 2 == 1)) left.push_back(i);
        for (int i : left) objects[i]->other = nullptr;
        objects[1]->other = nullptr;
        log.clear();
        bus.dispatchEvent(ping);
        bus.dispatchEvent(pong);
        expected.clear();
        for (int i : left) expected.push_back(std::to_string(i));
        for (int i : left) expected.push_back(std::to_string(i) + "p");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(bus.listenerCount("ping"), static_cast<int>(left.size()));
        for (int t = 0; t < extraTypes; ++t) {
            int listening = 0;
            for (int i : left) listening += i % extraTypes == t;
            EXPECT_EQ(bus.listenerCount("extra" + std::to_string(t)), listening) << t;
        }
        // The other dispatcher keeps every listener but that of the freed object.
        EXPECT_EQ(other.listenerCount("ping"), n - 1);

        // Registered again, 3 takes a new place at the end of both of its lists.
        bus.addEventListener("pong", objects[3].get(), &Leaver::onPong);
        bus.addEventListener("ping", objects[3].get(), &Leaver::onPing);
        log.clear();
        bus.dispatchEvent(ping);
        expected.clear();
        for (int i : left) expected.push_back(std::to_string(i));
        expected.push_back("3");
        EXPECT_EQ(log, expected);
        log.clear();
        bus.dispatchEvent(pong);
        EXPECT_EQ(log.back(), "3p");
    }
    }
}

// removeListenersOf looks only at the owner's own listeners (and the few others of the index's
// probe run), however many other objects share the dispatcher: out of a dispatch and from
// inside a broadcast in which every object leaves, on a dispatcher of three types and on a
// bus of a dozen.
TEST_F(Fixture, RemovingAnOwnerVisitsItsOwnListeners) {
    constexpr int N = 10000;
    for (int types : {3, 12}) {
    for (bool inBroadcast : {false, true}) {
        SCOPED_TRACE(testing::Message() << types << " types" << (inBroadcast ? ", in a broadcast" : ""));
        EventDispatcher bus;
        std::vector<std::unique_ptr<Leaver>> objects;
        for (int i = 0; i < N; ++i) {
            auto o = std::make_unique<Leaver>();
            o->bus = &bus;
            o->log = &log;
            o->leaveSelf = true;
            bus.addEventListener("type0", o.get(), &Leaver::onPing);
            bus.addEventListener("type1", o.get(), &Leaver::onPong);
            bus.addEventListener("type" + std::to_string(2 + i % (types - 2)), o.get(), &Leaver::onPong);
            objects.push_back(std::move(o));
        }
        const std::uint64_t before = EventDispatcher::listenersVisitedByRemovals();
        if (inBroadcast) {
            Event e0("type0");
            bus.dispatchEvent(e0);
        } else {
            for (auto& o : objects) bus.removeListenersOf(o.get());
        }
        const std::uint64_t visited = EventDispatcher::listenersVisitedByRemovals() - before;
        // 3 listeners of each owner; scanning the lists whole would visit about 2 * N per owner.
        EXPECT_LE(visited, 20u * N);
        EXPECT_GE(visited, 3u * N);
        for (int t = 0; t < types; ++t) EXPECT_EQ(bus.listenerCount("type" + std::to_string(t)), 0) << t;
    }
    }
}

// One owner with thousands of listeners on a list (function listeners it owns) must not make
// the other owners of that list slower to remove: each still visits about its own listeners.
// The hub's own removal visits its own listeners, and afterwards the list calls the rest.
TEST_F(Fixture, AnOwnerWithManyListenersDoesNotSlowTheOthers) {
    constexpr int N = 4000;
    EventDispatcher bus;
    Recorder hub = make("hub");
    std::vector<std::unique_ptr<Leaver>> objects;
    int hubCalls = 0;
    for (int i = 0; i < N; ++i) {
        auto o = std::make_unique<Leaver>();
        o->log = &log;
        o->name = std::to_string(i);
        bus.addEventListener("ping", &hub, [&hubCalls](Event&) { ++hubCalls; });
        bus.addEventListener("ping", o.get(), &Leaver::onPing);
        objects.push_back(std::move(o));
    }
    std::uint64_t before = EventDispatcher::listenersVisitedByRemovals();
    for (int i = 0; i < N; i += 2) bus.removeListenersOf(objects[i].get());
    EXPECT_LE(EventDispatcher::listenersVisitedByRemovals() - before, 20u * N / 2);
    before = EventDispatcher::listenersVisitedByRemovals();
    bus.removeListenersOf(&hub);
    EXPECT_LE(EventDispatcher::listenersVisitedByRemovals() - before, 4u * N);
    Event ping("ping");
    bus.dispatchEvent(ping);
    EXPECT_EQ(hubCalls, 0);
    ASSERT_EQ(log.size(), static_cast<std::size_t>(N / 2));
    for (int i = 0; i < N / 2; ++i) EXPECT_EQ(log[i], std::to_string(2 * i + 1));
}

namespace {

// Seeded random adds and removals of every kind, owners destroyed (a new one maybe at the same
// address) and removeAllListeners, done both outside a dispatch and by the listeners themselves
// while dispatches, nested ones too, run over short and long lists: each call is checked
// against the plain model as it is made (a dispatch reaches the listeners registered when it
// began whose owners still live, in order), and every type's count after every step.
struct Differential;

struct Actor : Object {
    Differential* run = nullptr;
    int index = 0;
    void onA(Event&);
    void onB(Event&);
};

struct Differential {
    struct Expected {
        std::string tag;
        int owner;
        int generation;  // of the owner when the dispatch began
    };
    struct Frame {
        std::vector<Expected> calls;
        std::size_t next = 0;
    };
    EventDispatcher d;
    std::mt19937 rng;
    std::vector<std::unique_ptr<Actor>> objects;
    std::vector<int> generation;
    std::vector<std::string> names;
    std::vector<Model> models;
    std::vector<std::pair<int, ListenerId>> fnIds;  // type, id
    std::vector<Frame> frames;
    int fnTags = 0;
    long calls = 0;

    Differential(int owners, int types, unsigned seed) : rng(seed) {
        objects.resize(static_cast<std::size_t>(owners));
        generation.assign(static_cast<std::size_t>(owners), 0);
        for (int i = 0; i < owners; ++i) revive(i);
        for (int t = 0; t < types; ++t) names.push_back("ev" + std::to_string(t));
        models.resize(static_cast<std::size_t>(types));
    }
    void revive(int i) {
        objects[i] = std::make_unique<Actor>();
        objects[i]->run = this;
        objects[i]->index = i;
        ++generation[i];
    }
    static std::string tagOf(const Model::Entry& x) {
        return x.fn ? "f" + std::to_string(x.handler) : "m" + std::to_string(x.owner) + (x.handler ? "b" : "a");
    }
    bool alive(const Expected& x) const { return x.owner < 0 || generation[x.owner] == x.generation; }

    void called(const std::string& tag) {
        ++calls;
        ASSERT_FALSE(frames.empty()) << tag << " called outside a dispatch";
        Frame& f = frames.back();
        while (f.next < f.calls.size() && !alive(f.calls[f.next])) ++f.next;
        ASSERT_LT(f.next, f.calls.size()) << tag << " called after the last listener";
        ASSERT_EQ(tag, f.calls[f.next].tag) << "call " << f.next;
        ++f.next;
        if (rng() % 3 == 0) step();  // may free the caller: nothing after this
    }

    void dispatch(int t) {
        Frame f;
        for (const Model::Entry& x : models[t].entries)
            f.calls.push_back({tagOf(x), x.owner, x.owner < 0 ? 0 : generation[x.owner]});
        frames.push_back(std::move(f));
        Event ev(names[t]);
        d.dispatchEvent(ev);
        Frame& done = frames.back();
        while (done.next < done.calls.size() && !alive(done.calls[done.next])) ++done.next;
        EXPECT_EQ(done.next, done.calls.size()) << "a dispatch of " << names[t] << " stopped early";
        frames.pop_back();
    }

    void step() {
        const int what = static_cast<int>(rng() % 100);
        const int owners = static_cast<int>(objects.size());
        const int i = static_cast<int>(rng() % owners);
        const int t = rng() % 2 == 0 ? 0 : static_cast<int>(rng() % models.size());
        Model& model = models[t];
        const int priority = rng() % 4 == 0 ? static_cast<int>(rng() % 3) - 1 : 0;
        const int handler = static_cast<int>(rng() % 2);
        auto method = handler == 0 ? &Actor::onA : &Actor::onB;
        if (what < 36) {
            const ListenerId id = d.addEventListener(names[t], objects[i].get(), method, priority);
            if (const Model::Entry* old = model.member(i, handler))
                EXPECT_EQ(id, old->id);
            else
                model.add({i, handler, priority, 0, id});
        } else if (what < 48) {
            const int tag = fnTags++;
            const bool owned = rng() % 2 == 0;
            auto fn = [this, tag](Event&) { called("f" + std::to_string(tag)); };
            const ListenerId id = owned ? d.addEventListener(names[t], objects[i].get(), fn, priority)
                                        : d.addEventListener(names[t], fn, priority);
            fnIds.emplace_back(t, id);
            model.add({owned ? i : -1, tag, priority, 0, id, true});
        } else if (what < 62) {
            d.removeEventListener(names[t], objects[i].get(), method);
            model.removeIf([&](const Model::Entry& x) { return !x.fn && x.owner == i && x.handler == handler; });
        } else if (what < 67 && !fnIds.empty()) {
            const auto [ft, id] = fnIds[rng() % fnIds.size()];
            d.removeListener(id);
            models[ft].removeIf([&](const Model::Entry& x) { return x.fn && x.id == id; });
        } else if (what < 75) {
            d.removeListenersOf(objects[i].get());
            for (Model& m : models) m.removeIf([&](const Model::Entry& x) { return x.owner == i; });
        } else if (what < 81) {
            objects[i].reset();
            revive(i);
            for (Model& m : models) m.removeIf([&](const Model::Entry& x) { return x.owner == i; });
        } else if (what < 82) {
            d.removeAllListeners();
            for (Model& m : models) m.entries.clear();
        } else if (frames.size() < 3) {
            dispatch(t);
        }
        for (std::size_t k = 0; k < models.size(); ++k) {
            const int expected = static_cast<int>(models[k].entries.size());
            ASSERT_EQ(d.listenerCount(names[k]), expected) << names[k];
            ASSERT_EQ(d.hasEventListener(names[k]), expected > 0) << names[k];
        }
    }
};

void Actor::onA(Event&) { run->called("m" + std::to_string(index) + "a"); }
void Actor::onB(Event&) { run->called("m" + std::to_string(index) + "b"); }

}  // namespace

TEST(EventDispatcherDifferential, ListenersChangingTheListsDuringDispatches) {
    for (int types : {1, 3, 12}) {
    for (int owners : {2, 5, 60}) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << owners << " owners, " << types << " types, seed " << seed);
            Differential run(owners, types, seed * 7919u + static_cast<unsigned>(owners * types));
            for (int step = 0; step < 1500 && !testing::Test::HasFatalFailure(); ++step) run.step();
            if (testing::Test::HasFatalFailure()) return;
            EXPECT_GT(run.calls, 500);
        }
    }
    }
}

// An owner destroyed without leaving, and a new one built at its address that registers the
// same handler: removing the newcomer's listener, in a dispatch or not, removes that one and
// not the stale one of the destroyed owner.
TEST_F(Fixture, RemovingTheListenerOfANewOwnerAtADestroyedOnesAddress) {
    for (bool inDispatch : {false, true}) {
        SCOPED_TRACE(inDispatch ? "in a dispatch" : "outside a dispatch");
        EventDispatcher bus;
        alignas(Recorder) unsigned char place[sizeof(Recorder)];
        auto* old = new (place) Recorder(make("old"));
        bus.addEventListener("ping", old, &Recorder::onA);
        old->~Recorder();
        auto* fresh = new (place) Recorder(make("fresh"));
        bus.addEventListener("ping", fresh, &Recorder::onA);
        ASSERT_EQ(bus.listenerCount("ping"), 1);
        if (inDispatch) {
            bus.addEventListener("ping", [&](Event&) { bus.removeEventListener("ping", fresh, &Recorder::onA); }, 1);
            bus.dispatchEvent(e);
        } else {
            bus.removeEventListener("ping", fresh, &Recorder::onA);
        }
        log.clear();
        bus.dispatchEvent(e);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(bus.listenerCount("ping"), inDispatch ? 1 : 0);
        fresh->~Recorder();
    }
}

// A caller that saw a dispatcher without live listeners of a type skips it until the count of
// that type's additions moves: every way of adding one must move it, and every way of losing
// the last one must make hasListenersOf false, on small dispatchers and on one of many types.
TEST_F(Fixture, EveryAddedListenerMovesItsTypesCountAndLosingTheLastLeavesNone) {
    const EventTypes::Id ping = EventTypes::idOf("ping");
    using Step = std::function<void(EventDispatcher&, Recorder&)>;
    const std::vector<std::pair<const char*, Step>> adds = {
        {"member", [](EventDispatcher& b, Recorder& r) { b.addEventListener("ping", &r, &Recorder::onA); }},
        {"function", [](EventDispatcher& b, Recorder&) { b.addEventListener("ping", [](Event&) {}); }},
        {"owned function", [](EventDispatcher& b, Recorder& r) { b.addEventListener("ping", &r, [](Event&) {}); }},
        {"during a dispatch of the type",
         [](EventDispatcher& b, Recorder& r) {
             const ListenerId id = b.addEventListener("ping", [&b, &r](Event&) { b.addEventListener("ping", &r, &Recorder::onA); });
             Event ev{"ping"};
             b.dispatchEvent(ev);
             b.removeListener(id);
         }},
    };
    const std::vector<std::pair<const char*, Step>> losses = {
        {"removed by owner", [](EventDispatcher& b, Recorder& r) { b.removeListenersOf(&r); }},
        {"all removed", [](EventDispatcher& b, Recorder&) { b.removeAllListeners(); }},
    };
    for (int types : {1, 12}) {
        for (const auto& [addName, add] : adds) {
            for (const auto& [lossName, lose] : losses) {
                SCOPED_TRACE(std::string(addName) + ", " + lossName + ", types " + std::to_string(types));
                EventDispatcher bus;
                Recorder r = make("r");
                for (int t = 1; t < types; ++t) bus.addEventListener("other" + std::to_string(t), &r, &Recorder::onB);
                EXPECT_FALSE(bus.hasListenersOf(ping));
                const std::uint64_t before = EventDispatcher::listenersAdded(ping);
                add(bus, r);
                EXPECT_GT(EventDispatcher::listenersAdded(ping), before);
                EXPECT_EQ(bus.hasListenersOf(ping), bus.hasEventListener("ping"));
                if (std::string(addName) != "function") {
                    EXPECT_TRUE(bus.hasListenersOf(ping));
                    lose(bus, r);
                    EXPECT_FALSE(bus.hasListenersOf(ping));
                }
            }
        }
    }
    // An owner destroyed without leaving leaves no live listener either.
    EventDispatcher bus;
    auto gone = std::make_unique<Recorder>(make("gone"));
    bus.addEventListener("ping", gone.get(), &Recorder::onA);
    EXPECT_TRUE(bus.hasListenersOf(ping));
    gone.reset();
    EXPECT_FALSE(bus.hasListenersOf(ping));
}
