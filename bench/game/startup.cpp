// Start-up of the game as the executable runs it headless: the SDL context and fonts, the
// drawn-symbol library, the game's services (the sounds decoded), the shell, and then frames
// until the title screen is on the stage with the image archive loaded. Each repeat runs in a
// child process of its own (the game's state is process-wide), and the medians are printed:
// the time from the start to each step's end, and the title frame's against the 120 ms goal.
// Every image the title frame drew was decoded (a key still decoding is waited for), so no
// picture shows as missing; the figure says how many archive images were still decoding then.
//
//   bench_game_startup [--repeats N] [--assets DIR]

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "support/BenchOptions.h"
#include "game/GameBoot.h"
#include "game/Varnholt.h"
#include "game/utils/AssetsZipDispenser.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Runtime.h"
#include "platform/archive/PackageFiles.h"
#include "platform/audio/Mixer.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/SdlContext.h"
#include "platform/core/Clock.h"
#include "platform/core/Rng.h"
#include "platform/display/Stage.h"
#include "platform/symbols/SymbolLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int MAX_FRAMES = 30;
constexpr double GOAL_MS = 120;

// Milliseconds from the start to the end of each step; the last two are counts.
enum Step { SDL, SYMBOLS, SERVICES, SHELL, FIRST_FRAME, TITLE_FRAME, TITLE_FRAME_NUMBER, STILL_DECODING, STEPS };
constexpr const char* STEP_NAMES[] = {"SDL and fonts", "drawn symbols", "services and sounds", "shell made",
                                      "first frame", "title frame"};
using Figures = std::array<double, STEPS>;

Figures startOnce(const std::string& assets, const std::string& dataDir) {
    Figures out{};
    const auto start = Clock::now();
    auto mark = [&](Step step) { out[step] = std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };

    vh::SdlContext sdl(true, "");
    if (!sdl.ok()) return out;
    mark(SDL);
    vh::Rng::seed(1);
    vh::Clock& clock = vh::Clock::shared();
    clock.useVirtualTime(1767225600000.0);
    auto stage = vh::make<vh::Stage>();
    vh::Application app(stage, clock);
    app.setHeadless(true);
    vh::Mixer mixer;
    vh::PackageFiles files(assets, true);
    app.addFrameHook(vh::Application::HookPhase::notices, "package files", [&files] { files.deliverCompleted(); });
    vh::HeadlessScreen screen(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT, sdl.fonts().get(), {});
    stage->setScreenSize(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT);
    app.setPresenter(&screen);

    varnholt::GameBoot::registerClasses();
    vh::SymbolLibrary symbols;
    symbols.load(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols");
    mark(SYMBOLS);
    vh::CommandLine options;
    options.headless = true;
    options.dataDir = dataDir;
    vh::Runtime runtime{app, *stage, symbols, files, mixer, options};
    varnholt::GameBoot::installServices(runtime);
    mark(SERVICES);
    auto shell = vh::make<varnholt::Varnholt>(*stage, varnholt::GameBoot::shellConfig(options));
    stage->addChild(shell);
    mark(SHELL);
    for (int frame = 1; frame <= MAX_FRAMES; ++frame) {
        app.runFrame();
        if (frame == 1) mark(FIRST_FRAME);
        auto home = shell->panel(varnholt::Varnholt::PANEL_HOME);
        if (home && home->stage() && varnholt::AssetsZipDispenser::loaded()) {
            mark(TITLE_FRAME);
            out[TITLE_FRAME_NUMBER] = frame;
            break;
        }
    }
    out[STILL_DECODING] = static_cast<double>(varnholt::AssetsZipDispenser::decoding());
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = 5;
    std::string assets;
    if (auto status = vh::bench::parseBenchOptions(
            argc, argv, "bench_game_startup",
            "Times the game's start-up, headless, to its first frame and to the title screen's first frame.",
            {
                {"--repeats", "N", "start-ups, each in a process of its own (default 5)", vh::bench::numberInto(repeats, 1)},
                {"--assets", "DIR", "the package folder (default assets beside the executable)", vh::bench::textInto(assets)},
            }))
        return *status;
    if (assets.empty()) assets = (std::filesystem::absolute(argv[0]).parent_path() / "assets").string();
    char dataDir[] = "/tmp/startup_bench_XXXXXX";
    if (!mkdtemp(dataDir)) {
        std::perror("startup: a data folder");
        return 1;
    }
    std::vector<Figures> runs;
    for (int r = 0; r < repeats; ++r) {
        int channel[2];
        if (pipe(channel) != 0) return 1;
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            const Figures figures = startOnce(assets, dataDir);
            const bool written = write(channel[1], figures.data(), sizeof figures) == sizeof figures;
            _exit(written ? 0 : 1);
        }
        close(channel[1]);
        Figures figures{};
        const bool read = ::read(channel[0], figures.data(), sizeof figures) == sizeof figures;
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "startup: start-up %d failed\n", r + 1);
            continue;
        }
        runs.push_back(figures);
    }
    std::filesystem::remove_all(dataDir);
    if (runs.empty()) return 1;
    std::printf("start-up, headless, median of %zu (ms from the start of main to the end of each step):\n", runs.size());
    auto column = [&](int step) {
        std::vector<double> v;
        for (const Figures& f : runs) v.push_back(f[step]);
        return median(v);
    };
    for (int step = SDL; step <= TITLE_FRAME; ++step) std::printf("  %-22s %7.1f ms\n", STEP_NAMES[step], column(step));
    const double title = column(TITLE_FRAME);
    std::printf("title screen at frame %.0f, %.0f archive images still decoding then\n", column(TITLE_FRAME_NUMBER),
                column(STILL_DECODING));
    std::printf("start-up to the title frame / goal   %5.2f   (%.1f ms, goal under %.0f ms)\n", title / GOAL_MS, title,
                GOAL_MS);
    return 0;
}
