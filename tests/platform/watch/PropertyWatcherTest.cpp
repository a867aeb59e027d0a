/*
 * Checks watchers that compare a number with its last polled value and tell their listeners the
 * old and new one. Setting a property reports nothing by itself; a change reaches the listeners in
 * the next pollAll. Watchers sit in one list shared by the whole program, so each test starts with
 * fresh data but relies on the fixture to empty that list. Several tests change the list from
 * inside a listener, while the poll is still walking it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/AllocationCounter.h"
#include "platform/PropertyBox.h"
#include "platform/watch/PropertyWatcher.h"

using namespace vh;
using vh::test::PropertyBox;

namespace {

using Change = std::pair<double, double>;

struct PropertyWatcherTest : ::testing::Test {
    Ref<PropertyBox> record = make<PropertyBox>(PropertyBox{{"cash", 100}, {"damage", 1}});
    std::vector<Change> seen;
    PropertyWatcher::Listener log() {
        // The listener holds a bare pointer to the fixture, so it must not be called after the
        // test has ended.
        return [this](double o, double n) { seen.emplace_back(o, n); };
    }
    // Running watchers outlive their handles. Without this, one left by a test could call log() on
    // a destroyed fixture in a later test's poll.
    void TearDown() override { PropertyWatcher::stopAll(); }
};

}  // namespace

TEST_F(PropertyWatcherTest, ReportsEachChangeOnceInTheNextPollNeverOnPlacing) {
    PropertyWatcher::watch(record, "cash", nullptr, log());
    PropertyWatcher::pollAll();
    EXPECT_TRUE(seen.empty());
    record->set("cash", 150);
    EXPECT_TRUE(seen.empty());
    PropertyWatcher::pollAll();
    PropertyWatcher::pollAll();
    EXPECT_EQ(seen, (std::vector<Change>{{100, 150}}));
    // Changes within one frame are seen as one; a change undone within it is not seen.
    record->set("cash", 160);
    record->set("cash", 170);
    PropertyWatcher::pollAll();
    // The poll compares only with the 170 it saw last, so the trip to 999 and back leaves no
    // trace.
    record->set("cash", 999);
    record->set("cash", 170);
    PropertyWatcher::pollAll();
    EXPECT_EQ(seen, (std::vector<Change>{{100, 150}, {150, 170}}));
}

TEST_F(PropertyWatcherTest, StopsWithItsOwnerItsTargetOrStop) {
    auto owner = std::make_unique<Object>();
    PropertyWatcher::watch(record, "cash", owner.get(), log());
    auto stopped = PropertyWatcher::watch(record, "damage", nullptr, log());
    EXPECT_EQ(PropertyWatcher::runningCount(), 2u);
    // One watcher loses its owner and the other is stopped by hand; both changes below must then
    // go unreported.
    owner.reset();
    stopped->stop();
    record->set("cash", 1);
    record->set("damage", 2);
    PropertyWatcher::pollAll();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(PropertyWatcher::runningCount(), 0u);

    PropertyWatcher::watch(record, "cash", nullptr, log());
    WeakRef<PropertyBox> gone = record;
    record.reset();
    EXPECT_TRUE(gone.expired());  // the watch does not keep its target alive
    PropertyWatcher::pollAll();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(PropertyWatcher::runningCount(), 0u);
}

TEST_F(PropertyWatcherTest, AGetterWatchNeverReadsThroughADeadOwner) {
    struct Row : Object {
        int damage = 1;
    };
    auto row = std::make_unique<Row>();
    Row* r = row.get();
    // The getter reads through a raw pointer, so the row is also passed as the owner: its death is
    // what ends the watch before the getter runs again.
    PropertyWatcher::watch([r] { return r->damage; }, r, log());
    r->damage = 7;
    PropertyWatcher::pollAll();
    EXPECT_EQ(seen, (std::vector<Change>{{1, 7}}));
    row.reset();
    PropertyWatcher::pollAll();  // would read freed memory if it polled
    EXPECT_EQ(PropertyWatcher::runningCount(), 0u);
}

TEST_F(PropertyWatcherTest, ListenersMayStopWatchAndAddDuringAPoll) {
    // The listener needs its own watcher, which exists only once watch() returns. It captures this
    // variable by reference, and the variable is filled before the first poll.
    PropertyWatcher* w = nullptr;
    int laterCalls = 0;
    auto handle = PropertyWatcher::watch(record, "damage", nullptr, [&](double, double n) {
        seen.emplace_back(0, n);
        if (n == 3) {
            // A listener added while 3 is being reported first hears the next change, 7, so
            // laterCalls goes from 0 to 1. The new cash watch starts from 100 and later reports
            // {100, 5}.
            w->addListener([&](double, double) { ++laterCalls; });
            PropertyWatcher::watch(record, "cash", nullptr, log());
        }
        // Stopping takes effect at once: later listeners do not hear of this change.
        if (n == 8) w->stop();
    });
    w = handle.get();
    handle.reset();  // the poll list keeps a running watcher
    record->set("damage", 3);
    PropertyWatcher::pollAll();
    EXPECT_EQ(laterCalls, 0);
    record->set("damage", 7);
    record->set("cash", 5);
    PropertyWatcher::pollAll();
    EXPECT_EQ(laterCalls, 1);
    record->set("damage", 8);
    PropertyWatcher::pollAll();
    record->set("damage", 9);
    PropertyWatcher::pollAll();
    EXPECT_EQ(laterCalls, 1);
    EXPECT_EQ(seen, (std::vector<Change>{{0, 3}, {0, 7}, {100, 5}, {0, 8}}));
}

TEST_F(PropertyWatcherTest, AnUnknownPropertyWatchesNothing) {
    auto w = PropertyWatcher::watch(record, "nope", nullptr, log());
    EXPECT_FALSE(w->running());
    PropertyWatcher::pollAll();
    EXPECT_TRUE(seen.empty());
}

TEST_F(PropertyWatcherTest, PollingAllocatesNothing) {
    for (int i = 0; i < 100; ++i) PropertyWatcher::watch(record, "cash", nullptr, log());
    // 100 watchers times 5 polls make 500 entries. Reserving ahead keeps the vector's own growth
    // out of the allocation count.
    seen.reserve(1000);
    vh::test::AllocationScope scope;
    for (int i = 0; i < 5; ++i) {
        record->set("cash", i);
        PropertyWatcher::pollAll();
    }
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(seen.size(), 500u);
}

// A run that ends in a watcher's listener stops every watcher from inside the poll.
TEST_F(PropertyWatcherTest, StopAllFromAListenerEndsThePollSafely) {
    PropertyWatcher::watch(record, "cash", nullptr, [](double, double) { PropertyWatcher::stopAll(); });
    // These are placed after the watcher that stops everything, and their property changes too, so
    // an empty log shows that the poll went no further.
    for (int i = 0; i < 20; ++i) PropertyWatcher::watch(record, "damage", nullptr, log());
    record->set("cash", 5);
    record->set("damage", 2);
    PropertyWatcher::pollAll();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(PropertyWatcher::runningCount(), 0u);
    // A watch placed after the mass stop starts from the current 2, so only the step to 3 is
    // reported.
    PropertyWatcher::watch(record, "damage", nullptr, log());
    record->set("damage", 3);
    PropertyWatcher::pollAll();
    EXPECT_EQ(seen, (std::vector<Change>{{2, 3}}));
}
