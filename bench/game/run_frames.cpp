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

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/GameBoot.h"
#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/display/framer/FrameMaster.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/controllable/MainCharP1X.h"
#include "game/management/GameplayMain.h"
#include "game/management/RunTrace.h"
#include "game/platformerBasics/CoreClip.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "game/support/CountingNew.h"
#include "platform/display/Stage.h"
#include "platform/symbols/SymbolLibrary.h"

using namespace varnholt;

namespace {

struct HeadlessRun {
    vh::Ref<vh::Stage> stage = vh::make<vh::Stage>();
    vh::SymbolLibrary symbols;
    vh::Ref<GameplayMain> main;
    std::uint64_t frame = 0;

    HeadlessRun() {
        FrameMaster& fm = FrameMaster::instance();
        fm.setPossibleModes({"interface", "playing", "paused", "generic"});
        GameBoot::registerClasses();
        symbols.load(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols");
        SwcDefine::setMaker([this](const std::string& name) { return symbols.create(name); });
        Global::stg = stage.get();
        PlayerInterface::setStage(stage.get());
        RunLinks::connect();
        GameplayMain::knightMaker = [this]() -> vh::Ref<RunKnight> {
            return std::dynamic_pointer_cast<MainChar>(symbols.create(MainCharP1X::SYMBOL));
        };
        Global::gameStats = vh::make<GameStats>();
        Global::gameStats->firstFight = false;
        Global::gameStats->launch = 6;
        Global::gameStats->oil = 6;
        Global::gameStats->lastKilledBoss = 11;
        main = vh::make<GameplayMain>(stage.get());
        main->newSession();
        frames(25);
        Global::launchPercent = 0.9;
        EvntMed::inst().dispatchEvent(EventCache::event("launchChar"));

        // The launch rise, then a while of main gameplay, so the lists and pools settle.
        frames(600);
    }
    ~HeadlessRun() {
        RunTrace::close();
        main->clearGameplay();
        CoreClip::releaseEnded();
        main.reset();
        GameplayMain::knightMaker = nullptr;
        SwcDefine::setMaker(nullptr);
        PlayerInterface::disablePlayer();
        PlayerInterface::setStage(nullptr);
        Global::stg = nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void step() {
        ++frame;
        stage->advanceFrame();
        RunTrace::endOfFrame();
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
