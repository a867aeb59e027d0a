// The monsters in play: a headless story run played by the autoplay policy (launch, steering,
// dives), with the real waves of the first floors' monster kinds, their hovers, hits, deaths,
// particle bursts, drops and labels. Every floor's boss counts as beaten, so the floors pass as
// zone changes and the run climbs on.
//
// Prints, for the frames measured:
//   - simulation (the frame's input, scheduler groups, tweens, frame scripts) and rendering
//     (the display tree drawn into a headless window), each with its median and 99th
//     percentile, and the 99th percentile's share of the 22.2 ms frame at 45 fps;
//   - the busiest frame: the one with the most live monsters, its crowd and its two times;
//   - the frames per second of the same run without rendering (simulation only).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/GameBoot.h"
#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/TowerScene.h"
#include "game/display/framer/FrameMaster.h"
#include "game/gameplay/Autoplay.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/controllable/MainCharP1X.h"
#include "game/gameplay/enemies/BasicNinjaEnemy.h"
#include "game/gameplay/enemies/MonsterLinks.h"
#include "game/management/GameplayMain.h"
#include "game/platformerBasics/CoreClip.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/SdlContext.h"
#include "platform/core/Rng.h"
#include "platform/display/Stage.h"
#include "platform/symbols/SymbolLibrary.h"
#include "support/BenchOptions.h"

using namespace varnholt;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int WARM_UP = 300;
constexpr double FRAME_US = 1e6 / 45;

struct Spread {
    double median, p99;
};

Spread report(const char* what, std::vector<double> us) {
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("%-12s median %8.1f us   p99 %8.1f us   (p99 = %.1f %% of the 45 fps frame)\n", what, median, p99,
                100 * p99 / FRAME_US);
    return {median, p99};
}

int liveMonsters(const GameplayMain&) {
    if (!GameplayMain::levelContent || !GameplayMain::levelContent->gameLayer) return 0;
    int n = 0;
    auto& layer = *GameplayMain::levelContent->gameLayer;
    for (int i = 0; i < layer.numChildren(); ++i)
        if (auto* m = dynamic_cast<BasicNinjaEnemy*>(layer.getChildAt(i).get())) n += !m->isInCache;
    return n;
}

struct Run {
    vh::Ref<vh::Stage> stage = vh::make<vh::Stage>();
    vh::SymbolLibrary symbols;
    vh::Ref<GameplayMain> main;
    std::unique_ptr<Autoplay> autoplay;

    Run() {
        FrameMaster& fm = FrameMaster::instance();
        fm.setPossibleModes({"interface", "playing", "paused", "generic"});
        GameBoot::registerClasses();
        symbols.load(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols");
        SwcDefine::setMaker([this](const std::string& name) { return symbols.create(name); });
        Global::stg = stage.get();
        PlayerInterface::setStage(stage.get());
        RunLinks::connect();
        MonsterLinks::connect();
        GameplayMain::knightMaker = [this]() -> vh::Ref<RunKnight> {
            return std::dynamic_pointer_cast<MainChar>(symbols.create(MainCharP1X::SYMBOL));
        };
        Global::gameStats = vh::make<GameStats>();
        Global::gameStats->firstFight = false;
        Global::gameStats->lastKilledBoss = 11;
        main = vh::make<GameplayMain>(stage.get());
        autoplay = std::make_unique<Autoplay>(*stage);
        main->newSession();
        // The launch meter is the shell's: the launch is fired as its tap fires it.
        for (int f = 0; f < 25; ++f) step();
        Global::launchPercent = 0.9;
        EvntMed::inst().dispatchEvent(EventCache::event("launchChar"));
    }
    ~Run() {
        autoplay.reset();
        main->clearGameplay();
        CoreClip::releaseEnded();
        main.reset();
        GameplayMain::knightMaker = nullptr;
        SwcDefine::setMaker(nullptr);
        PlayerInterface::disablePlayer();
        PlayerInterface::setStage(nullptr);
        Global::stg = nullptr;
    }
    void step() {
        autoplay->step();
        stage->advanceFrame();
    }
};

}  // namespace

int main(int argc, char** argv) {
    int measured = 4000;
    std::string archive;
    if (auto status = vh::bench::parseBenchOptions(
            argc, argv, "bench_game_monster_run", "Times the frames of an autoplayed story run with its monsters: simulation and rendering.",
            {
                {"--frames", "F", "frames measured after 300 of warm-up (default 4000)",
                 vh::bench::numberInto(measured, 10)},
                {"--archive", "FILE", "the image archive (default assets/images.zip beside the executable)",
                 vh::bench::textInto(archive)},
            }))
        return *status;
    if (archive.empty()) archive = (std::filesystem::absolute(argv[0]).parent_path() / "assets" / "images.zip").string();

    vh::SdlContext sdl(true, "");
    if (!sdl.ok()) {
        std::fprintf(stderr, "monster_run: SDL did not start: %s\n", sdl.error().c_str());
        return 1;
    }
    std::vector<double> simulation, rendering;
    int busiest = -1, crowd = -1, maxNumDangerous = 0;
    double metres = 0;
    {
        varnholt::bench::ArchiveImages images;
        images.load(archive);
        vh::Rng::seed(3);
        Run run;
        vh::HeadlessScreen screen(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT, sdl.fonts().get(), {});
        for (int f = 0; f < WARM_UP + measured; ++f) {
            const auto t0 = Clock::now();
            run.step();
            const auto t1 = Clock::now();
            screen.render(*run.stage);
            const auto t2 = Clock::now();
            if (f < WARM_UP) continue;
            simulation.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            rendering.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
            const int n = liveMonsters(*run.main);
            maxNumDangerous = std::max(maxNumDangerous, BasicNinjaEnemy::numDangerous);
            if (n > crowd) {
                crowd = n;
                busiest = static_cast<int>(simulation.size()) - 1;
            }
        }
        metres = GameplayMain::distance;
    }
    std::printf("autoplayed story run, %d frames measured after %d, %.0f m climbed\n", measured, WARM_UP, metres);
    report("simulation", simulation);
    report("rendering", rendering);
    if (busiest >= 0)
        std::printf("busiest frame  %d live monsters (wave count up to %d): simulation %.1f us, rendering %.1f us\n",
                    crowd, maxNumDangerous, simulation[busiest], rendering[busiest]);

    // The same run without rendering.
    double seconds = 0;
    {
        vh::Rng::seed(3);
        Run run;
        for (int f = 0; f < WARM_UP; ++f) run.step();
        const auto t0 = Clock::now();
        for (int f = 0; f < measured; ++f) run.step();
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    std::printf("headless run without rendering: %.0f frames per second (%.1f us per frame)\n", measured / seconds,
                1e6 * seconds / measured);
    return 0;
}
