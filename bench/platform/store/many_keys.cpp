#include <benchmark/benchmark.h>

#include <string>

#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace {

// A store file's text with one object of n keys, as a hostile or runaway file would hold.
std::string objectOfKeys(int n) {
    std::string text = "{";
    for (int i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

// Loading and writing back grow linearly with the keys: time per key stays flat as n grows.
void BM_DecodeObjectOfKeys(benchmark::State& state) {
    const std::string text = objectOfKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(vh::Json::decode(text, vh::JsonFlavour::Store));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeObjectOfKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

void BM_EncodeObjectOfKeys(benchmark::State& state) {
    const vh::StoreValue value = *vh::Json::decode(objectOfKeys(static_cast<int>(state.range(0))), vh::JsonFlavour::Store).value;
    for (auto _ : state) benchmark::DoNotOptimize(vh::Json::encode(value, vh::JsonFlavour::Store));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncodeObjectOfKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

void BM_SetKeys(benchmark::State& state) {
    for (auto _ : state) {
        vh::StoreValue map = vh::StoreValue::map();
        for (int i = 0; i < state.range(0); ++i) map.set("k" + std::to_string(i), i);
        benchmark::DoNotOptimize(map.find("k0"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
