#include <gtest/gtest.h>

#include <vector>

#include "platform/AllocationCounter.h"
#include "platform/core/EventDispatcher.h"

using namespace vh;

namespace {

struct Counter : Object {
    int calls = 0;
    void on(Event&) { ++calls; }
};

}  // namespace

// Once the listeners are in place, a dispatch allocates nothing: member, weak and function
// listeners, a nested dispatch of a cached event, and listeners of a gone owner still in the
// list are all reached or skipped without touching the heap.
TEST(DispatchAllocation, SteadyStateDispatchAllocatesNothing) {
    EventDispatcher d, inner;
    std::vector<Counter> owners(50);
    for (std::size_t i = 0; i < owners.size(); ++i)
        d.addEventListener("tick", &owners[i], &Counter::on, static_cast<int>(i % 3), i % 2 == 0);
    auto gone = std::make_unique<Counter>();
    d.addEventListener("tick", gone.get(), &Counter::on);
    gone.reset();
    Event nested("inner");
    int fnCalls = 0;
    d.addEventListener("tick", [&](Event&) {
        ++fnCalls;
        inner.dispatchEvent(nested);
    });
    Counter innerOwner;
    inner.addEventListener("inner", &innerOwner, &Counter::on);
    Event tick("tick");
    d.dispatchEvent(tick);  // warm: lifelines exist from the registrations on

    test::AllocationScope scope;
    for (int i = 0; i < 100; ++i) d.dispatchEvent(tick);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(fnCalls, 101);
    EXPECT_EQ(innerOwner.calls, 101);
    for (const Counter& c : owners) EXPECT_EQ(c.calls, 101);
}
