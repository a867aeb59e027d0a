#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/EventDispatcher.h"

namespace {

struct Counter : vh::Object {
    long n = 0;
    void on(vh::Event&) { ++n; }
};

void BM_DispatchToListeners(benchmark::State& state) {
    vh::EventDispatcher d;
    std::vector<Counter> owners(static_cast<size_t>(state.range(0)));
    for (auto& o : owners) d.addEventListener("tick", &o, &Counter::on);
    vh::Event e("tick");
    for (auto _ : state) d.dispatchEvent(e);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DispatchToListeners)->Arg(20)->Arg(1000);

// The end of a run: one broadcast in which every listener removes itself.
void BM_BroadcastWhereEveryListenerLeaves(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<Counter> owners(n);
    vh::Event e("destroyAll");
    for (auto _ : state) {
        state.PauseTiming();
        vh::EventDispatcher d;
        for (auto& o : owners)
            d.addEventListener("destroyAll", &o, [&d, &o](vh::Event&) { d.removeListenersOf(&o); });
        state.ResumeTiming();
        d.dispatchEvent(e);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BroadcastWhereEveryListenerLeaves)->Arg(1000)->Arg(5000);

// Setting up a shared bus: thousands of objects each add a member listener to one event, and
// then leave one by one outside any dispatch. Linear work keeps the time per listener flat
// from 1,000 to 10,000.
void BM_AddThousandsOfListeners(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<Counter> owners(n);
    for (auto _ : state) {
        vh::EventDispatcher d;
        for (auto& o : owners) d.addEventListener("destroyAll", &o, &Counter::on);
        benchmark::DoNotOptimize(d.hasEventListener("destroyAll"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddThousandsOfListeners)->Arg(1000)->Arg(10000);

void BM_AddThenRemoveOneByOne(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<Counter> owners(n);
    for (auto _ : state) {
        vh::EventDispatcher d;
        for (auto& o : owners) d.addEventListener("destroyAll", &o, &Counter::on);
        for (auto& o : owners) d.removeEventListener("destroyAll", &o, &Counter::on);
        benchmark::DoNotOptimize(d.hasEventListener("destroyAll"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddThenRemoveOneByOne)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
