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
#include <string>
#include <vector>

#include "game/TowerScene.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/SdlContext.h"
#include "platform/core/Rng.h"
#include "support/BenchOptions.h"
#include "support/BenchRun.h"
#include "support/FrameSpread.h"
#include "support/TimedFrames.h"

using namespace varnholt;
using varnholt::bench::BenchRun;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int WARM_UP = 300;

// Every floor's boss counts as beaten: the floors pass as zone changes.
BenchRun::Options storyRun() {
    BenchRun::Options o;
    o.autoplay = true;
    o.monsterLinks = true;
    o.record = [](GameStats& s) { s.lastKilledBoss = 11; };
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    int measured = 4000;
    std::string archive;
    if (auto status = vh::bench::parseBenchOptions(
            argc, argv, "bench_game_monster_run", "Times the frames of an autoplayed story run with its monsters: simulation and rendering.",
            {
                {"--frames", "F", "frames measured after 300 of warm-up (default 4000)",
                 vh::bench::numberInto(measured, 10)},
                bench::archiveOption(archive),
            }))
        return *status;
    archive = bench::archivePath(argv[0], archive);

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
        BenchRun run(storyRun());
        vh::HeadlessScreen screen(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT, sdl.fonts().get(), {});
        for (int f = 0; f < WARM_UP + measured; ++f) {
            const bench::FrameTimes t = bench::timeFrame([&] { run.step(); }, [&] { screen.render(*run.stage); });
            if (f < WARM_UP) continue;
            simulation.push_back(t.simulation);
            rendering.push_back(t.rendering);
            const int n = BenchRun::liveMonsters();
            maxNumDangerous = std::max(maxNumDangerous, BasicNinjaEnemy::numDangerous);
            if (n > crowd) {
                crowd = n;
                busiest = static_cast<int>(simulation.size()) - 1;
            }
        }
        metres = GameplayMain::distance;
    }
    std::printf("autoplayed story run, %d frames measured after %d, %.0f m climbed\n", measured, WARM_UP, metres);
    bench::report("simulation", simulation);
    bench::report("rendering", rendering);
    if (busiest >= 0)
        std::printf("busiest frame  %d live monsters (wave count up to %d): simulation %.1f us, rendering %.1f us\n",
                    crowd, maxNumDangerous, simulation[busiest], rendering[busiest]);

    // The same run without rendering.
    double seconds = 0;
    {
        vh::Rng::seed(3);
        BenchRun run(storyRun());
        for (int f = 0; f < WARM_UP; ++f) run.step();
        const auto t0 = Clock::now();
        for (int f = 0; f < measured; ++f) run.step();
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    std::printf("headless run without rendering: %.0f frames per second (%.1f us per frame)\n", measured / seconds,
                1e6 * seconds / measured);
    return 0;
}
