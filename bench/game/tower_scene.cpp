// Headless run of the scrolling tower: builds a run's layer stack scrolling at the speed given
// on the command line, passes floor marks, shows labels, life bars, explosion looks and
// particle bursts, and writes PNG screenshots.
//
//   bench_game_tower_scene [--speed S] [--frames F] [--every K] [--floor-every N]
//                          [--archive assets/images.zip] [--out DIR] [--seed N]
//
// Floor marks pass every N frames once every wall panel has turned (0: none). The tower
// changes section only on a panel's turn at the exact floor count and the side walls show
// their pair from a panel's third turn in a section, so a pace faster than the walls turn
// skips sections as a run that fast would: at speed 80, N = 150 shows all four. Each
// screenshot prints the floors, the back wall's section and each side panel's state.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/BenchOptions.h"
#include "game/TowerScene.h"
#include "game/visual/background/Layer1.h"
#include "platform/backend/FontLibrary.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/Screenshot.h"
#include "platform/backend/SdlContext.h"

namespace {

// Each side panel, lowest first: its section, its level (turns since the section began, from 0) and its images.
std::string sidePanels(const varnholt::Background2& walls) {
    std::string text;
    for (const auto& panel : walls.panels()) {
        const auto* side = dynamic_cast<const varnholt::Layer1*>(panel.get());
        if (!side) continue;
        text += " [section " + std::to_string(side->section) + ", level " + std::to_string(side->level) + ", " +
                std::to_string(side->numChildren()) + " images]";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    double speed = 60;
    int frames = 1560, every = 120, floorEvery = 120;
    std::uint64_t seed = 1;
    std::string archive, out = "tower_shots";
    using vh::bench::numberInto;
    if (auto status = vh::bench::parseBenchOptions(
            argc, argv, "bench_game_tower_scene",
            "Runs the scrolling tower headless and writes screenshots; prints each screenshot's floors and sections.",
            {
                {"--speed", "S", "scroll speed (default 60)", numberInto(speed, 0.0)},
                {"--frames", "F", "frames to run (default 1560)", numberInto(frames, 1)},
                {"--every", "K", "a screenshot every K frames, 0 for none (default 120)", numberInto(every, 0)},
                {"--floor-every", "N", "a floor mark every N frames, 0 for none (default 120)",
                 numberInto(floorEvery, 0)},
                {"--archive", "FILE", "image archive (default assets/images.zip beside the executable)",
                 vh::bench::textInto(archive)},
                {"--out", "DIR", "folder of the screenshots (default tower_shots)", vh::bench::textInto(out)},
                {"--seed", "N", "seed of the random generator (default 1)", numberInto<std::uint64_t>(seed, 0)},
            }))
        return *status;
    if (archive.empty()) {
        archive = (std::filesystem::absolute(argv[0]).parent_path() / "assets" / "images.zip").string();
    }
    vh::Rng::seed(seed);
    vh::SdlContext sdl(true, "");
    if (!sdl.ok()) {
        std::fprintf(stderr, "tower_scene: SDL did not start: %s\n", sdl.error().c_str());
        return 1;
    }
    varnholt::bench::ArchiveImages images;
    if (!images.load(archive)) std::fprintf(stderr, "tower_scene: drawing placeholders for the pictures\n");

    auto stage = vh::make<vh::Stage>();
    vh::HeadlessScreen screen(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT, sdl.fonts().get(), {});
    vh::Screenshot::makeFolder(out);
    {
        varnholt::bench::TowerScene scene(*stage, speed, floorEvery);
        scene.addMonsters(3);
        int written = 0;
        for (int f = 1; f <= frames; ++f) {
            scene.frame();
            if (every > 0 && f % every == 0) {
                char name[64];
                std::snprintf(name, sizeof name, "/tower-%06d.png", f);
                if (vh::Screenshot::writePng(screen.capture(*stage), out + name)) ++written;
                std::printf("%s: floors %d, back wall section %d, side panels%s\n", name + 1,
                            varnholt::LevelEventMonitor::numDoors, varnholt::BGPannel::section,
                            sidePanels(*scene.level()->layer2).c_str());
            }
        }
        std::printf("tower_scene: %d screenshots in %s (speed %.1f, floors passed %d, section %d)\n", written,
                    out.c_str(), speed, varnholt::LevelEventMonitor::numDoors, varnholt::BGPannel::section);
    }
    return 0;
}
