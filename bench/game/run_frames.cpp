// Frames of a headless story run without rendering: the run controller, the progression
// monitor with its floor marks, both timeline spawners on the story tower's lists, the bonus
// timers, the lava, the knight in flight and the scrolling tower, stepped as the frame loop
// steps them (timelines, the scheduler's groups, frame scripts) but never drawn. Every
// floor's boss counts as beaten, so the floors pass as zone changes and the run goes on.
// Prints the frames per second and the allocations per frame; a second case keeps the run
// trace on, writing a state line every frame to /dev/null.
//
// The monsters are the spawners' own (kinds without a class yet are skipped, one line each on
// stderr), struck by a knight that only flies: no input reaches him after the launch.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "game/gameplay/LevelEventMonitor.h"
#include "game/management/GameplayMain.h"
#include "game/management/RunTrace.h"
#include "game/support/CountingNew.h"
#include "support/BenchRun.h"

using namespace varnholt;
using varnholt::bench::BenchRun;

namespace {

// The best rocket and oil; every floor's boss counts as beaten. After the launch rise, a
// while of main gameplay, so the lists and pools settle.
struct HeadlessRun : BenchRun {
    HeadlessRun() : BenchRun(options()) { frames(600); }
    static Options options() {
        Options o;
        o.record = [](GameStats& s) {
            s.launch = 6;
            s.oil = 6;
            s.lastKilledBoss = 11;
        };
        return o;
    }
};

void runFrames(benchmark::State& state, bool traced) {
    HeadlessRun run;
    if (traced) RunTrace::open("/dev/null", 1, [&run] { return run.frame; });
    const double startDistance = GameplayMain::distance;
    const auto before = varnholt::testing::allocationCount();
    for (auto _ : state) run.step();
    const auto allocations = varnholt::testing::allocationCount() - before;
    const double frames = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["metres"] = GameplayMain::distance - startDistance;
    state.counters["floors"] = LevelEventMonitor::numDoors;
}

void BM_HeadlessRunFrame(benchmark::State& state) { runFrames(state, false); }
void BM_HeadlessRunFrameTraced(benchmark::State& state) { runFrames(state, true); }

BENCHMARK(BM_HeadlessRunFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_HeadlessRunFrameTraced)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
