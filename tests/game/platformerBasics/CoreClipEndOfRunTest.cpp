#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/display/framer/FrameMaster.h"
#include "game/platformerBasics/CoreClip.h"
#include "game/support/AllocationCounter.h"
#include "platform/timeline/TimelineBuilder.h"

using namespace varnholt;

namespace {

class Clip : public CoreClip {
public:
    Clip() { setTimeline(vh::TimelineBuilder(10).build()); }
};

vh::Ref<Clip> made() {
    auto c = vh::make<Clip>();
    c->init();
    return c;
}

}  // namespace

// Ending every object of a run allocates nothing, however many there are: the ended objects
// wait for the next frame in a list that made room for them as they joined (growing it while
// thousands of objects end met the heap's slow path). Runs follow each other, some objects
// end before the others join, and the next frame frees them all.
TEST(CoreClipEndOfRun, EndingEveryObjectOfARunAllocatesNothing) {
    auto fm = vh::make<FrameMaster>();
    struct Case {
        int endedBefore, joined;
    };
    const Case cases[] = {{0, 1}, {0, 300}, {0, 5000}, {40, 300}, {2000, 6000}, {0, 100}};
    {
        // The run's events are made once, on first use.
        auto first = made();
        CoreClip::destroyAll();
        fm->onFrame();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.endedBefore << " ended before " << c.joined << " joined");
        std::vector<vh::WeakRef<Clip>> all;
        for (int i = 0; i < c.endedBefore; ++i) {
            auto early = made();
            early->destroy();
            all.push_back(early);
        }
        for (int i = 0; i < c.joined; ++i) all.push_back(made());
        EXPECT_EQ(varnholt::testing::allocationsDuring([] { CoreClip::destroyAll(); }), 0u);
        EXPECT_EQ(CoreClip::clipCount(), 0);
        fm->onFrame();
        EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](const vh::WeakRef<Clip>& w) { return w.expired(); }));
    }
}
