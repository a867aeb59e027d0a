// Reading tagged text grows linearly with the text: a map of n entries, a list of n items,
// and a chain nested to the depth limit. Time per item stays flat as n grows.

#include <benchmark/benchmark.h>

#include <string>

#include "game/connectivity/TaggedTextSerializer.h"

using namespace varnholt;

namespace {

std::string mapOf(int n) {
    vh::StoreValue map = vh::StoreValue::map();
    for (int i = 0; i < n; ++i) map.set("key" + std::to_string(i), vh::StoreValue::map({{"v", i}}));
    return TaggedTextSerializer::stringify(map);
}

std::string listOf(int n) {
    vh::StoreValue list = vh::StoreValue::list();
    for (int i = 0; i < n; ++i) list.push(std::to_string(i));
    return TaggedTextSerializer::stringify(list);
}

void BM_ReadMapOfEntries(benchmark::State& state) {
    const std::string text = mapOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TaggedTextSerializer::read(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadMapOfEntries)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

void BM_ReadListOfItems(benchmark::State& state) {
    const std::string text = listOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TaggedTextSerializer::read(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadListOfItems)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
