// A frame of the scrolling tower (back wall and side walls with their decorations, the lava
// fires, three monsters with life bars) with 20 floating labels and 5 particle bursts alive,
// simulation and rendering timed apart. Prints the median and the 99th percentile of each
// over 2,000 frames, after 300 frames of warm-up.
//
//   bench_game_tower_frame [--archive assets/images.zip] [--speed S]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/TowerScene.h"
#include "platform/backend/FontLibrary.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/SdlContext.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WARM_UP = 300;
constexpr int MEASURED = 2000;
constexpr int LABELS = 20;
constexpr int BURSTS = 5;
// Labels live about 32 to 35 frames and a burst's pieces about 50.
constexpr int LABEL_LIFE = 34;
constexpr int BURST_LIFE = 50;

void report(const char* what, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("%-12s median %8.1f us   p99 %8.1f us   (%zu frames)\n", what, median, p99, us.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string archive;
    double speed = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--archive") archive = argv[i + 1];
        else if (flag == "--speed") speed = std::atof(argv[i + 1]);
    }
    if (archive.empty()) archive = (std::filesystem::absolute(argv[0]).parent_path() / "assets" / "images.zip").string();
    vh::Rng::seed(3);
    vh::SdlContext sdl(true, "");
    if (!sdl.ok()) {
        std::fprintf(stderr, "tower_frame: SDL did not start: %s\n", sdl.error().c_str());
        return 1;
    }
    varnholt::bench::ArchiveImages images;
    images.load(archive);
    auto stage = vh::make<vh::Stage>();
    vh::HeadlessScreen screen(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT, sdl.fonts().get(), {});
    varnholt::bench::TowerScene scene(*stage, speed, 150);
    scene.addMonsters(3);

    std::vector<double> simulation, rendering;
    simulation.reserve(MEASURED);
    rendering.reserve(MEASURED);
    for (int f = 0; f < WARM_UP + MEASURED; ++f) {
        const auto t0 = Clock::now();
        // Steady numbers alive: one label every LABEL_LIFE / LABELS frames, one burst every
        // BURST_LIFE / BURSTS frames.
        if (f * LABELS / LABEL_LIFE != (f + 1) * LABELS / LABEL_LIFE) (f % 2 ? scene.speedLabel() : scene.goldLabel());
        if (f % (BURST_LIFE / BURSTS) == 0) scene.burst();
        scene.frame(false);
        const auto t1 = Clock::now();
        screen.render(*stage);
        const auto t2 = Clock::now();
        if (f >= WARM_UP) {
            simulation.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            rendering.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        }
    }
    std::printf("tower frame: %d labels, %d bursts, speed %.0f, %zu pictures\n", LABELS, BURSTS, speed, images.size());
    report("simulation", simulation);
    report("rendering", rendering);
    return 0;
}
