/*
 * Named events travel from one shared object per name, or from an object with a payload, through a
 * bus to the member functions and lambdas registered for that name. The tests fix these rules:
 * delivery follows registration order, a removal made during a dispatch counts only from the next
 * one, and a late listener gets no replay. Listeners are registered by address, so each must stay
 * in place while its bus may still dispatch to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/SeekerEvent.h"
#include "game/StringProxyEvent.h"
#include "game/support/AllocationCounter.h"

using namespace varnholt;

namespace {

struct Listener : vh::Object {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEvent(vh::Event& e) { log->push_back(name + ":" + e.type()); }
};

// A bus of its own per test, so registrations of one test never reach another.
struct Bus : ::testing::Test {
    EvntMed bus;
    std::vector<std::string> log;
    Listener listener(std::string name) {
        Listener l;
        l.log = &log;
        l.name = std::move(name);
        return l;
    }
};

// Bombs of a run: a picked bomb lets every other live bomb hear "countBombs" but not itself.
struct Bomb : vh::Object {
    EvntMed* bus = nullptr;
    std::vector<std::string>* heard = nullptr;
    std::string name;
    void listen() { bus->addEventListener("countBombs", this, &Bomb::onCount); }
    void onCount(vh::Event&) { heard->push_back(name); }
    // Leaving before the dispatch keeps the bomb from hearing its own call, and listening again
    // afterwards puts it last: picking b1 out of b0, b1, b2 leaves the order b0, b2, b1.
    void pickUp() {
        bus->removeEventListener("countBombs", this, &Bomb::onCount);
        bus->dispatchEvent(EventCache::event("countBombs"));
        listen();
    }
};

}  // namespace

TEST(EventCache, OneObjectPerName) {
    vh::Event* a = EventCache::getEvent("pauseGame");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, EventCache::getEvent("pauseGame"));
    // The name is put together at run time, so a match proves lookup by text and not by the
    // address of a literal.
    EXPECT_EQ(a, &EventCache::event(std::string("pause") + "Game"));
    EXPECT_EQ(a->type(), "pauseGame");
    EXPECT_NE(a, EventCache::getEvent("resumeGame"));
    EXPECT_EQ(EventCache::getEvent(nullptr), nullptr);
    vh::Event* empty = EventCache::getEvent("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty, EventCache::getEvent(""));
    EXPECT_EQ(empty->type(), "");
}

TEST(EvntMedInstance, IsOneBus) { EXPECT_EQ(&EvntMed::inst(), &EvntMed::inst()); }

TEST_F(Bus, ListenerRemovedDuringADispatchIsStillCalledInIt) {
    Listener a = listener("a"), b = listener("b");
    // Registered before b, this lambda removes b while the first dispatch has yet to reach it; b
    // still logs once, and the second dispatch passes it by.
    bus.addEventListener("bomb", [&](vh::Event&) { bus.removeEventListener("bomb", &b, &Listener::onEvent); });
    bus.addEventListener("bomb", &b, &Listener::onEvent);
    bus.dispatchEvent(EventCache::event("bomb"));
    bus.dispatchEvent(EventCache::event("bomb"));
    EXPECT_EQ(log, (std::vector<std::string>{"b:bomb"}));
}

TEST_F(Bus, PickedBombIsNotCountedAndListensAgain) {
    std::vector<std::string> heard;
    Bomb bombs[3];
    const char* names[] = {"b0", "b1", "b2"};
    for (int i = 0; i < 3; ++i) {
        bombs[i].bus = &bus;
        bombs[i].heard = &heard;
        bombs[i].name = names[i];
        bombs[i].listen();
    }
    bombs[1].pickUp();
    EXPECT_EQ(heard, (std::vector<std::string>{"b0", "b2"}));
    heard.clear();
    bombs[0].pickUp();
    EXPECT_EQ(heard, (std::vector<std::string>{"b2", "b1"}));
}

TEST_F(Bus, PayloadEventsCarryTheirValue) {
    std::string mode;
    std::string bonus;
    bus.addEventListener("changeMode", [&](vh::Event& e) { mode = static_cast<StringProxyEvent&>(e).str; });
    bus.addEventListener("spawnBonus", [&](vh::Event& e) {
        // seek gives null when the payload has another type, as for the 3 asked for as a string
        // below. The static_cast checks nothing, so the object sent under this name must really be
        // a SeekerEvent.
        if (const auto* id = static_cast<SeekerEvent&>(e).seek<std::string>()) bonus = *id;
    });
    StringProxyEvent change("changeMode", "interface");
    bus.dispatchEvent(change);
    SeekerEvent spawn("spawnBonus", std::string("gold"));
    bus.dispatchEvent(spawn);
    EXPECT_EQ(mode, "interface");
    EXPECT_EQ(bonus, "gold");
    SeekerEvent number("spawnBonus", 3);
    EXPECT_EQ(number.seek<std::string>(), nullptr);
    ASSERT_NE(number.seek<int>(), nullptr);
    EXPECT_EQ(*number.seek<int>(), 3);
}

TEST_F(Bus, EventWithoutListenersIsLost) {
    StringProxyEvent early("changeMode", "interface");
    bus.dispatchEvent(early);
    Listener a = listener("a");
    bus.addEventListener("changeMode", &a, &Listener::onEvent);
    EXPECT_TRUE(log.empty());
}

TEST_F(Bus, CachedDispatchAllocatesNothing) {
    std::vector<Listener> listeners;
    listeners.reserve(20);
    for (int i = 0; i < 20; ++i) listeners.push_back(listener("l"));
    int calls = 0;
    for (auto& l : listeners) bus.addEventListener("potionTaken", &l, &Listener::onEvent);
    bus.addEventListener("potionTaken", [&](vh::Event&) { ++calls; });
    vh::Event& e = EventCache::event("potionTaken");
    // One dispatch ahead of the measurement keeps first-time allocations out of it and makes the
    // count 1 + 100 = 101.
    bus.dispatchEvent(e);
    log.clear();
    // Room for 30 covers the 20 entries of one dispatch, and clear keeps that capacity.
    log.reserve(30);
    EXPECT_EQ(varnholt::testing::allocationsDuring([&] {
        for (int i = 0; i < 100; ++i) {
            log.clear();
            bus.dispatchEvent(e);
        }
    }), 0u);
    EXPECT_EQ(calls, 101);
}
