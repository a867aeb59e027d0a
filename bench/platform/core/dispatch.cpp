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

}  // namespace

BENCHMARK_MAIN();
