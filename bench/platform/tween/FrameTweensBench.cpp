// One frame of 2,000 running frame tweens (a busy run's hover bobs, wiggles and fades), and
// the same with time tweens. Prints the time per frame and the heap allocations per frame,
// which should be 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/AllocationCounter.h"
#include "platform/PropertyBox.h"
#include "platform/tween/FrameTweens.h"
#include "platform/tween/TimeTweens.h"

using namespace vh;
using vh::test::AllocationScope;
using vh::test::PropertyBox;

namespace {

constexpr int TWEENS = 2000;

// Every box starts with x and y at 0, and the returned vector holds a reference to each for the
// whole benchmark.
std::vector<Ref<PropertyBox>> makeTargets() {
    std::vector<Ref<PropertyBox>> boxes;
    for (int i = 0; i < TWEENS; ++i) boxes.push_back(make<PropertyBox>(PropertyBox{{"x", 0}, {"y", 0}}));
    return boxes;
}

void BM_FrameTweens2000(benchmark::State& state) {
    auto boxes = makeTargets();
    for (int i = 0; i < TWEENS; ++i) {
        // Durations run from 45 to 74 frames (i % 30 adds 0 to 29), so the tweens don't all reach
        // their ends on the same frame.
        FrameTweens::to(boxes[i], 45 + i % 30, {{"y", 35}, {"x", 10}},
                        FrameTweenOptions().mode("playing").ease(Easing::cubicInOut).repeat(0).reflect());
    }
    // One advance before the scope opens keeps the first frame's allocations out of the count.
    FrameTweens::advanceMode("playing");
    AllocationScope scope;
    long frames = 0;
    for (auto _ : state) {
        FrameTweens::advanceMode("playing");
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(scope.count()) / frames : 0;
    state.counters["tweens"] = static_cast<double>(FrameTweens::runningCount("playing"));
    // Tweens are reached through static calls and the library may call this function several
    // times, so each call clears up its own.
    FrameTweens::clear();
}
BENCHMARK(BM_FrameTweens2000);

void BM_TimeTweens2000(benchmark::State& state) {
    auto boxes = makeTargets();
    // At 1000.0 / 45 (about 22.2) an advance, a length of 1e6 takes about 45,000 advances to run
    // out.
    for (int i = 0; i < TWEENS; ++i) TimeTweens::to(boxes[i], 1e6, {{"y", 35}});
    TimeTweens::advance(1);
    AllocationScope scope;
    long frames = 0;
    for (auto _ : state) {
        TimeTweens::advance(1000.0 / 45);
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(scope.count()) / frames : 0;
    TimeTweens::clear();
}
BENCHMARK(BM_TimeTweens2000);

}  // namespace

BENCHMARK_MAIN();
