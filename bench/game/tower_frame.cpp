// A frame of the scrolling tower (back wall and side walls with their decorations, the lava
// fires, three monsters with life bars) with 20 floating labels and 5 particle bursts alive,
// simulation and rendering timed apart. Prints the median and the 99th percentile of each
// over 2,000 frames, after 300 frames of warm-up, and against them, measured frame about
// frame in the same run:
//   - the raw frame of three full-screen layers and 40 blobs (plain SDL copies): the ratio of
//     the medians, and the 99th percentile as a share of the 22.2 ms frame at 45 fps;
//   - the textures the renderer made in the measured frames (a warm tower makes none);
//   - the peak resident memory of the process;
//   - a screenshot of a series as a share of the frame, with frames paced at 45 fps as the
//     window paces them and with frames back to back, and a PNG file's cost to the writer.
//
//   bench_game_tower_frame [--archive assets/images.zip] [--speed S]

#include <algorithm>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/BenchOptions.h"
#include "game/TowerScene.h"
#include "platform/backend/FontLibrary.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/Screenshot.h"
#include "platform/backend/ScreenshotSeries.h"
#include "platform/backend/SdlContext.h"
#include "platform/backend/SdlRenderer.h"
#include "support/RawLayers.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WARM_UP = 300;
constexpr int MEASURED = 2000;
constexpr int LABELS = 20;
constexpr int BURSTS = 5;
// Labels live about 32 to 35 frames and a burst's pieces about 50.
constexpr int LABEL_LIFE = 34;
constexpr int BURST_LIFE = 50;
constexpr int SCREENSHOTS = 15;
constexpr double FRAME_US = 1e6 / 45;

struct Spread {
    double median, p99;
};

Spread report(const char* what, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("%-12s median %8.1f us   p99 %8.1f us   (%zu frames)\n", what, median, p99, us.size());
    return {median, p99};
}

// Where the slow frames are: a histogram of the rendering and the raw frame in the same
// frames, in ms, and how many of the frames past twice the median made a texture.
void spikes(const std::vector<double>& rendering, const std::vector<double>& raw, const std::vector<bool>& madeIn) {
    constexpr double EDGES_MS[] = {1, 2, 3, 4, 6, 10, 22.2};
    constexpr int BINS = std::size(EDGES_MS) + 1;
    auto histogram = [&](const char* what, const std::vector<double>& us) {
        int counts[BINS] = {};
        for (double t : us) {
            int bin = 0;
            while (bin < BINS - 1 && t / 1000 >= EDGES_MS[bin]) ++bin;
            ++counts[bin];
        }
        std::printf("%-12s", what);
        for (int bin = 0; bin < BINS; ++bin) std::printf(" %6d", counts[bin]);
        std::printf("\n");
    };
    std::printf("frames by ms    <1   1-2   2-3   3-4   4-6  6-10 10-22  >22\n");
    histogram("  rendering", rendering);
    histogram("  raw", raw);
    std::vector<double> sorted = rendering;
    std::sort(sorted.begin(), sorted.end());
    const double twice = 2 * sorted[sorted.size() / 2];
    int slow = 0, slowMaking = 0, slowRawToo = 0;
    std::vector<double> rawSorted = raw;
    std::sort(rawSorted.begin(), rawSorted.end());
    const double rawTwice = 2 * rawSorted[rawSorted.size() / 2];
    for (std::size_t i = 0; i < rendering.size(); ++i) {
        if (rendering[i] <= twice) continue;
        ++slow;
        if (madeIn[i]) ++slowMaking;
        if (raw[i] > rawTwice) ++slowRawToo;
    }
    std::printf("frames past twice the median: %d, of which %d made a texture, %d with a slow raw frame too\n", slow,
                slowMaking, slowRawToo);
}

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string archive;
    double speed = 60;
    if (auto status = vh::bench::parseBenchOptions(
            argc, argv, "bench_game_tower_frame",
            "Times a steady frame of the scrolling tower: simulation and rendering, median and 99th percentile.",
            {
                {"--archive", "FILE", "image archive (default assets/images.zip beside the executable)",
                 vh::bench::textInto(archive)},
                {"--speed", "S", "scroll speed (default 60)", vh::bench::numberInto(speed, 0.0)},
            }))
        return *status;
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

    vh::bench::RawThreeLayers raw(screen.sdlRenderer());
    std::vector<double> simulation, rendering, rawFrames;
    simulation.reserve(MEASURED);
    rendering.reserve(MEASURED);
    rawFrames.reserve(MEASURED);
    std::uint64_t madeBefore = 0;
    // Per measured frame: whether the renderer made a texture in it.
    std::vector<bool> madeIn;
    madeIn.reserve(MEASURED);
    for (int f = 0; f < WARM_UP + MEASURED; ++f) {
        const std::uint64_t madeAtStart = screen.renderer().stats().rasterised;
        const auto t0 = Clock::now();
        // Steady numbers alive: one label every LABEL_LIFE / LABELS frames, one burst every
        // BURST_LIFE / BURSTS frames.
        if (f * LABELS / LABEL_LIFE != (f + 1) * LABELS / LABEL_LIFE) (f % 2 ? scene.speedLabel() : scene.goldLabel());
        if (f % (BURST_LIFE / BURSTS) == 0) scene.burst();
        scene.frame(false);
        const auto t1 = Clock::now();
        screen.render(*stage);
        const auto t2 = Clock::now();
        raw.frame(f);
        const auto t3 = Clock::now();
        if (f == WARM_UP - 1) madeBefore = screen.renderer().stats().rasterised;
        if (f >= WARM_UP) {
            simulation.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            rendering.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
            rawFrames.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
            madeIn.push_back(screen.renderer().stats().rasterised != madeAtStart);
        }
    }
    const auto& stats = screen.renderer().stats();
    const std::uint64_t madeCount = stats.rasterised - madeBefore;
    const double made = double(madeCount) / MEASURED;

    // Screenshots of the warm tower: what a frame of a series pays (the read-back and the
    // hand-over to the series' writer thread), taken every 10th frame as a run would, and
    // what one PNG file costs the writer. The series runs twice: with frames paced at 45 fps
    // as the window paces them (the writer works while the game waits for its next frame),
    // and with frames back to back as a headless run makes them (the writer shares the
    // core with frames that never wait).
    char folder[] = "/tmp/tower_frame_shots_XXXXXX";
    std::vector<double> paced, unpaced, files;
    if (mkdtemp(folder)) {
        auto series = [&](bool pace, std::vector<double>& shots) {
            vh::ScreenshotSeries series;
            series.start(10, folder);
            auto next = Clock::now();
            for (int f = 1; f <= SCREENSHOTS * 10; ++f) {
                scene.frame(false);
                screen.render(*stage);
                const auto t0 = Clock::now();
                series.saveIfDue(screen.sdlRenderer(), f);
                if (series.due(f)) shots.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
                if (pace) {
                    next += std::chrono::microseconds(static_cast<long>(FRAME_US));
                    std::this_thread::sleep_until(next);
                }
            }
            series.flush();
        };
        series(true, paced);
        series(false, unpaced);
        for (int i = 0; i < SCREENSHOTS; ++i) {
            const vh::PixelImage picture = vh::Screenshot::read(screen.sdlRenderer());
            const auto t0 = Clock::now();
            vh::Screenshot::writePng(picture, std::string(folder) + "/shot.png");
            files.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        std::filesystem::remove_all(folder);
    }

    std::printf("tower frame: %d labels, %d bursts, speed %.0f, %zu pictures\n", LABELS, BURSTS, speed, images.size());
    spikes(rendering, rawFrames, madeIn);
    report("simulation", simulation);
    const Spread tower = report("rendering", rendering);
    const Spread rawSpread = report("raw 3 layers", rawFrames);
    std::printf("tower / raw frame (median)       %6.2f   (goal at most 1.3)\n", tower.median / rawSpread.median);
    std::printf("tower p99 / 22.2 ms frame        %5.1f %%   (goal under 10 %%)\n", 100 * tower.p99 / FRAME_US);
    std::printf("textures made per steady frame   %6.2f   (goal 0; %llu in %d frames; %zu held, %.1f MiB)\n", made,
                static_cast<unsigned long long>(madeCount), MEASURED, stats.textures, stats.bytes / 1048576.0);
    std::printf("peak memory                      %6.1f MiB   (goal under 120)\n", peakMiB());
    if (!paced.empty() && !unpaced.empty() && !files.empty()) {
        const auto median = [](std::vector<double>& us) {
            std::sort(us.begin(), us.end());
            return us[us.size() / 2];
        };
        const double atPace = median(paced), backToBack = median(unpaced);
        std::printf("screenshot in a frame (median)   %6.2f ms = %.1f %% of the frame   (goal under 5 ms; frames at 45 fps)\n",
                    atPace / 1000, 100 * atPace / FRAME_US);
        std::printf("  with frames back to back       %6.2f ms, max %.2f ms\n", backToBack / 1000, unpaced.back() / 1000);
        std::printf("PNG file on the writer (median)  %6.2f ms\n", median(files) / 1000);
    }
    return 0;
}
