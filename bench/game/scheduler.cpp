// One scheduler frame with 2,000 enabled tasks spread over the modes, and 10,000 dispatches of
// a cached bus event to 20 listeners. Prints the time and the allocations per frame or per
// dispatch (counted by a replaced operator new), which must be 0 in steady state.

#include <benchmark/benchmark.h>

#include <vector>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "game/display/framer/FrameTask.h"
#include "game/support/CountingNew.h"

using namespace varnholt;

namespace {

void BM_FrameOf2000Tasks(benchmark::State& state) {
    auto fm = vh::make<FrameMaster>();
    fm->setPossibleModes({"interface", "playing", "paused", "generic"});
    fm->setCurrentMode("playing");
    const char* modes[] = {"tween", "interface", "playing", "paused", "generic"};
    long work = 0;
    std::vector<vh::Ref<FrameTask>> tasks;
    for (int i = 0; i < 2000; ++i)
        tasks.push_back(FrameTask::create([&work] { ++work; }, true, 0, 1 + i % 3, 0, modes[i % 5]));
    // Some churn as in a run: a delay that re-arms itself, a task that changes place.
    vh::Ref<DelayedTask> delay;
    delay = DelayedTask::create([&] { delay->setEnabled(true); }, 3);
    auto mover = FrameTask::create([&] { tasks[11]->setPriority(0); });
    // Warm up until the lists' capacities have settled.
    for (int f = 0; f < 5000; ++f) fm->onFrame();

    const auto before = varnholt::testing::allocationCount();
    for (auto _ : state) fm->onFrame();
    const auto allocations = varnholt::testing::allocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tasks"] = 2000;
    benchmark::DoNotOptimize(work);
    delay->setEnabled(false);
    mover->setEnabled(false);
    for (auto& t : tasks) t->setEnabled(false);
}
BENCHMARK(BM_FrameOf2000Tasks);

struct Listener : vh::Object {
    long n = 0;
    void on(vh::Event&) { ++n; }
};

void BM_10000CachedDispatchesTo20Listeners(benchmark::State& state) {
    EvntMed& bus = EvntMed::inst();
    std::vector<Listener> listeners(20);
    for (auto& l : listeners) bus.addEventListener("potionTaken", &l, &Listener::on);
    vh::Event& e = EventCache::event("potionTaken");
    bus.dispatchEvent(e);

    const auto before = varnholt::testing::allocationCount();
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) bus.dispatchEvent(e);
    const auto allocations = varnholt::testing::allocationCount() - before;
    state.counters["allocs/dispatch"] =
        benchmark::Counter(static_cast<double>(allocations) / (10000.0 * static_cast<double>(state.iterations())));
    state.SetItemsProcessed(state.iterations() * 10000);
    for (auto& l : listeners) bus.removeListenersOf(&l);
}
BENCHMARK(BM_10000CachedDispatchesTo20Listeners)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
