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
BENCHMARK(BM_BroadcastWhereEveryListenerLeaves)->Arg(1000)->Arg(5000)->Arg(10000);

// The shared bus of a run: a dozen event types; every object listens to the two clearing
// events and to one of the others (as the game's effects and monsters do), the run itself to
// all of them. The objects then leave through removeListenersOf(owner), outside any dispatch
// (Leave) or from inside the clearing broadcast (Broadcast). Linear work keeps the time per
// object flat from 1,000 to 10,000 objects.
constexpr const char* BUS_TYPES[] = {"destroyAll", "destroyAllCoreClips", "changeMode", "pauseGame",
                                     "resumeGame", "launchChar", "enterFloorCutscene", "exitFloorCutscene",
                                     "spawnBonus", "bomb", "potionTaken", "dieBegin"};

// `leave`: the objects' handler of the second clearing event.
template <class T>
void fillBus(vh::EventDispatcher& bus, Counter& run, std::vector<T>& owners, void (T::*leave)(vh::Event&)) {
    for (const char* type : BUS_TYPES) bus.addEventListener(type, &run, &Counter::on);
    for (std::size_t i = 0; i < owners.size(); ++i) {
        Counter* counter = &owners[i];
        bus.addEventListener(BUS_TYPES[0], counter, &Counter::on);
        bus.addEventListener(BUS_TYPES[1], &owners[i], leave);
        bus.addEventListener(BUS_TYPES[2 + i % 10], counter, &Counter::on);
    }
}

void BM_OwnersLeaveASharedBus(benchmark::State& state) {
    std::vector<Counter> owners(static_cast<size_t>(state.range(0)));
    Counter run;
    for (auto _ : state) {
        state.PauseTiming();
        vh::EventDispatcher bus;
        fillBus(bus, run, owners, &Counter::on);
        state.ResumeTiming();
        for (auto& o : owners) bus.removeListenersOf(&o);
        benchmark::DoNotOptimize(bus.listenerCount(BUS_TYPES[0]));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OwnersLeaveASharedBus)->Arg(1000)->Arg(10000);

struct Leaver : Counter {
    vh::EventDispatcher* bus = nullptr;
    void leave(vh::Event&) { bus->removeListenersOf(this); }
};

void BM_OwnersLeaveASharedBusInItsBroadcast(benchmark::State& state) {
    std::vector<Leaver> owners(static_cast<size_t>(state.range(0)));
    Counter run;
    vh::Event clear(BUS_TYPES[1]);
    for (auto _ : state) {
        state.PauseTiming();
        vh::EventDispatcher bus;
        for (auto& o : owners) o.bus = &bus;
        fillBus(bus, run, owners, &Leaver::leave);
        state.ResumeTiming();
        bus.dispatchEvent(clear);
        benchmark::DoNotOptimize(bus.listenerCount(BUS_TYPES[0]));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OwnersLeaveASharedBusInItsBroadcast)->Arg(1000)->Arg(10000);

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
