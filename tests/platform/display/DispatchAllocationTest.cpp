#include <gtest/gtest.h>

#include "platform/AllocationCounter.h"
#include "platform/display/Sprite.h"

using namespace vh;

// A bubbling event through a chain of ancestors, with a nested bubbling dispatch from one
// of the listeners, allocates nothing once warm; every ancestor is still reached in order.
TEST(DispatchAllocation, WarmBubblingDispatchAllocatesNothing) {
    auto root = make<Sprite>(), mid = make<Sprite>(), leaf = make<Sprite>(), other = make<Sprite>();
    root->addChild(mid);
    mid->addChild(leaf);
    mid->addChild(other);
    Event ping("ping", true), echo("echo", true);
    int order = 0, leafAt = 0, midAt = 0, rootAt = 0, echoes = 0;
    leaf->addEventListener("ping", [&](Event&) { leafAt = ++order; });
    mid->addEventListener("ping", [&](Event&) {
        midAt = ++order;
        other->dispatchEvent(echo);
    });
    root->addEventListener("ping", [&](Event&) { rootAt = ++order; });
    root->addEventListener("echo", [&](Event&) { ++echoes; });
    leaf->dispatchEvent(ping);

    test::AllocationScope scope;
    for (int i = 0; i < 100; ++i) {
        order = 0;
        leaf->dispatchEvent(ping);
    }
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(leafAt, 1);
    EXPECT_EQ(midAt, 2);
    EXPECT_EQ(rootAt, 3);
    EXPECT_EQ(echoes, 101);
}
