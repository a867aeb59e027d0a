// A frame of the preparation screen with each upgrade tab open and its list scrolled half
// way (the list dragged by a finger every frame, so the scroller's tween runs): the display
// frame (timelines, frame scripts, watches, time tweens) and its rendering through the
// headless SDL renderer, timed apart. Prints the median and the 99th percentile of each and
// their share of the 22.2 ms frame at 45 fps.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/BenchOptions.h"
#include "game/GameBoot.h"
#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/connectivity/GameStats.h"
#include "game/display/framer/FrameMaster.h"
#include "game/interfaceUtils/InterfaceMain.h"
#include "game/swc/ui/DetailPanelParent.h"
#include "game/ui/DrawnScreens.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/core/Clock.h"
#include "platform/backend/SdlContext.h"
#include "platform/display/Stage.h"
#include "platform/symbols/SymbolLibrary.h"
#include "platform/tween/TimeTweens.h"
#include "platform/watch/PropertyWatcher.h"

using namespace varnholt;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int WARM_UP = 100;
constexpr int MEASURED = 1000;
constexpr double FRAME_US = 1e6 / 45;

void report(const char* what, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("%-22s median %8.1f us   p99 %8.1f us   (%.1f%% / %.1f%% of the 22.2 ms frame)\n", what, median, p99,
                100 * median / FRAME_US, 100 * p99 / FRAME_US);
}

}  // namespace

int main(int argc, char** argv) {
    if (auto status = vh::bench::parseBenchOptions(
            argc, argv, "bench_game_preparation_frame",
            "Times a frame of the preparation screen with each upgrade tab's list scrolled: frame and rendering.", {}))
        return *status;
    vh::SdlContext sdl(true, "");
    if (!sdl.ok()) {
        std::fprintf(stderr, "preparation_frame: SDL did not start: %s\n", sdl.error().c_str());
        return 1;
    }
    FrameMaster::instance().setPossibleModes({"interface", "playing", "paused", "generic"});
    InterfaceMain::registerClasses();
    DrawnScreens::registerClasses();
    vh::SymbolLibrary symbols;
    symbols.load(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols");
    SwcDefine::setMaker([&](const std::string& name) { return symbols.create(name); });
    GameBoot::registerScreens();
    Global::gameStats = vh::make<GameStats>();
    Global::gameStats->setCash(100000);
    Global::gameStats->lastFloor = 3;

    auto stage = vh::make<vh::Stage>();
    vh::HeadlessScreen screen(vh::Stage::STAGE_WIDTH, vh::Stage::STAGE_HEIGHT, sdl.fonts().get(), {});
    auto panel = std::dynamic_pointer_cast<DetailPanelParent>(SwcDefine::create("ui.DetailPanel"));
    if (!panel) {
        std::fprintf(stderr, "preparation_frame: no preparation screen\n");
        return 1;
    }
    stage->addChild(panel);
    for (int tab : {DetailPanelParent::TAB_EQUIPMENT, DetailPanelParent::TAB_PROPERTY}) {
        panel->selectTab(tab);
        std::vector<double> frame, render;
        const double x = 200, y = 300;
        stage->pointerMove(x, y);
        stage->pointerDown(x, y);
        for (int f = 0; f < WARM_UP + MEASURED; ++f) {
            // The finger goes up and down over 60 frames, dragging the list with it.
            stage->pointerMove(x, y - 40 + std::abs((f % 60) - 30) * 2.0);
            const auto t0 = Clock::now();
            vh::Clock::shared().advance(1000.0 / 45);
            vh::Clock::shared().deliverTimers();
            stage->advanceFrame();
            vh::PropertyWatcher::pollAll();
            vh::TimeTweens::advance(1000.0 / 45);
            const auto t1 = Clock::now();
            screen.render(*stage);
            const auto t2 = Clock::now();
            if (f < WARM_UP) continue;
            frame.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            render.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        }
        auto list = std::dynamic_pointer_cast<vh::DisplayObjectContainer>(panel->content())->getChildAt(1);
        std::printf("%s tab (list at y %.0f after the drag):\n", tab == DetailPanelParent::TAB_EQUIPMENT ? "equipment" : "property",
                    list->y());
        stage->pointerUp(x, y);
        report("  frame", frame);
        report("  rendering", render);
    }
    panel->dispose();
    return 0;
}
