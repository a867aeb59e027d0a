// The executable: reads the command line, opens a window (or runs headless), sets up the
// services and the frame loop, builds the content and runs it.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include <unistd.h>

#include "game/GameBoot.h"
#include "game/Varnholt.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/InputScript.h"
#include "platform/app/Runtime.h"
#include "platform/archive/PackageFiles.h"
#include "platform/audio/Mixer.h"
#include "platform/backend/FontLibrary.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/backend/SdlAudioDevice.h"
#include "platform/backend/SdlContext.h"
#include "platform/backend/SdlWindow.h"
#include "platform/core/Clock.h"
#include "platform/core/HeapTuning.h"
#include "platform/core/Rng.h"
#include "platform/display/Bitmap.h"
#include "platform/native/AlertOverlay.h"
#include "platform/native/DeviceFacts.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/symbols/SymbolLibrary.h"
#include "platform/tween/TimeTweens.h"
#include "platform/watch/PropertyWatcher.h"

namespace fs = std::filesystem;
using namespace vh;

namespace {

// The platform's demo scene (--demo): one of each kind of content, a test of the display
// runtime without the game.
void buildDemoScene(Runtime& rt) {
    // Added first so that it lies behind the rest of the scene.
    auto sky = make<Shape>();
    sky->graphics().beginFill(0x1b2a49);
    sky->graphics().drawRect(0, 0, Stage::STAGE_WIDTH, Stage::STAGE_HEIGHT);
    sky->graphics().endFill();
    rt.stage.addChild(sky);

    auto title = make<TextField>();
    TextFormat f;
    f.size = 28;
    f.color = 0xfff2cc;
    f.bold = true;
    title->setDefaultTextFormat(f);
    title->setAutoSize(TextFieldAutoSize::left);
    title->setText("骑士之塔 · 开始冒险");
    title->setX(20);
    title->setY(16);
    rt.stage.addChild(title);

    auto pixels = std::make_shared<PixelBuffer>(64, 64, false, 0xFF000000);
    // Red grows with x and green with y in steps of 4, reaching 252 at most, so neither spills
    // into the next channel. The pixel at (10, 20) becomes 0xFF285080.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pixels->setPixel32(x, y, 0xFF000000u | (x * 4) << 16 | (y * 4) << 8 | 0x80);
    auto bitmap = make<Bitmap>(pixels);
    bitmap->setX(716);
    bitmap->setY(16);
    rt.stage.addChild(bitmap);

    auto place = [&](const char* name, double x, double y) {
        // A name that yields no object is skipped, and the rest of the scene still appears.
        if (auto o = rt.symbols.create(name)) {
            o->setX(x);
            o->setY(y);
            rt.stage.addChild(o);
        }
    };
    place("demo.Panel", 220, 120);
    place("demo.Blob", 110, 330);
    place("demo.StartButton", 660, 420);
}

fs::path executableDir() {
    // The link leads to the running binary wherever it was started from. If it cannot be read, the
    // current folder stands in.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

std::string defaultSymbolsDir() {
    // The source tree's folder, fixed at build time, wins when it exists, and otherwise the one
    // beside the executable is used. The error code keeps a failed lookup from throwing.
    fs::path source = fs::path(VARNHOLT_SOURCE_DIR) / "assets" / "symbols";
    std::error_code ec;
    if (fs::is_directory(source, ec)) return source.string();
    return (executableDir() / "assets" / "symbols").string();
}

// Makes the folder of the stored records; false, said on stderr, when it names a file or
// cannot be made or written: a run there could save nothing.
bool makeDataDir(const fs::path& dir) {
    std::error_code ec;
    // A folder that already exists is no error here. The checks that follow run only while no
    // reason has been found, so the message names the first failure.
    fs::create_directories(dir, ec);
    std::string why = ec ? ec.message() : std::string();
    if (why.empty() && !fs::is_directory(dir, ec)) why = "it is not a folder";
    // Creating a file in a folder takes both write and search permission, hence the two flags.
    if (why.empty() && ::access(dir.c_str(), W_OK | X_OK) != 0) why = std::strerror(errno);
    if (why.empty()) return true;
    std::cerr << "varnholt: cannot use the data folder " << dir << ": " << why << "\n";
    return false;
}

// Frame hooks of the services: their notices in step 1, the property watchers after the
// stage has advanced. Time-based work is stepped by the clock's advance since the last frame.
void wireServices(Application& app, Mixer& mixer, PackageFiles& files, bool mixerHasDevice) {
    // The hooks outlive this function, so the two times live in shared storage that the lambdas
    // keep alive.
    auto lastMs = std::make_shared<double>(app.clock().nowMs());
    auto step = std::make_shared<double>(0);
    // This hook must be added before the others: hooks of a phase run in the order added, and the
    // sound and tween hooks read the step computed here. Added later, it would leave them working
    // with the previous frame's step.
    app.addFrameHook(Application::HookPhase::notices, "clock step", [&app, lastMs, step] {
        const double now = app.clock().nowMs();
        *step = now - *lastMs;
        *lastMs = now;
    });
    app.addFrameHook(Application::HookPhase::notices, "package files", [&files] { files.deliverCompleted(); });
    app.addFrameHook(Application::HookPhase::notices, "sound", [&mixer, step, mixerHasDevice] {
        // Without a working device the frame step moves the mixer on, so sounds also finish in
        // headless runs. It advances before the completions go out, so a sound ending in this step
        // is reported in the same frame.
        if (!mixerHasDevice) mixer.advance(*step);
        mixer.deliverCompletions();
    });
    app.addFrameHook(Application::HookPhase::notices, "time tweens", [step] { TimeTweens::advance(*step); });
    app.addFrameHook(Application::HookPhase::afterAdvance, "property watchers", [] { PropertyWatcher::pollAll(); });
}

}  // namespace

int main(int argc, char** argv) {
    vh::HeapTuning::apply();
    // The range starts after the program's own name. Bad options, device facts or data folders end
    // the program with 2, an SDL start failure with 1.
    std::optional<CommandLine> parsed = CommandLine::parse({argv + 1, argv + argc}, std::cerr);
    if (!parsed) {
        CommandLine::printUsage(std::cerr);
        return 2;
    }
    CommandLine options = *parsed;
    if (options.help) {
        CommandLine::printUsage(std::cout);
        return 0;
    }
    DeviceFacts facts = DeviceFacts::current();
    // The preset is applied before the single facts, so a fact given on the command line overrides
    // the preset's value.
    if (!options.devicePreset.empty() && !facts.applyPreset(options.devicePreset)) {
        std::cerr << "varnholt: unknown device \"" << options.devicePreset << "\" (android, ios or desktop)\n";
        return 2;
    }
    for (const auto& [name, value] : options.deviceFacts) {
        if (!facts.setFact(name, value)) {
            std::cerr << "varnholt: bad device fact \"" << name << "=" << value << "\"\n";
            return 2;
        }
    }
    // Facts become current only once each one has been accepted, and before any content is built.
    DeviceFacts::set(facts);
    if (!options.dataDir.empty() && !makeDataDir(options.dataDir)) return 2;
    if (options.symbolsDir.empty()) options.symbolsDir = defaultSymbolsDir();
    if (options.assetsDir.empty()) options.assetsDir = (executableDir() / "assets").string();
    // Checked before the SDL context is made, because the context is created for one mode or the
    // other.
    if (!options.headless && !SdlContext::displayAvailable()) {
        std::cerr << "varnholt: no display found; running headless\n";
        options.headless = true;
    }

    // Declared before the window, so it is destroyed after it. The window uses the fonts this
    // context holds.
    auto sdl = std::make_unique<SdlContext>(options.headless, options.fontFile);
    DisplayRenderer::Options look;
    look.showZones = options.showZones;
    std::unique_ptr<SdlWindow> window;
    if (!options.headless && sdl->ok()) {
        window = std::make_unique<SdlWindow>("Varnholt", options.width, options.height, sdl->fonts().get(), look);
        if (!window->ok()) {
            std::cerr << "varnholt: cannot open a window (" << window->error() << "); running headless\n";
            window.reset();
        }
    }
    // Reached when a window was wanted but either the video start or the window itself failed. The
    // second case has already printed its message, so only the first is reported here.
    if (!options.headless && !window) {
        if (!sdl->ok()) std::cerr << "varnholt: video did not start (" << sdl->error() << "); running headless\n";
        options.headless = true;
        // The old context is released before the new one is built. Assigning directly would
        // construct the second while the first still existed.
        sdl.reset();
        sdl = std::make_unique<SdlContext>(true, options.fontFile);
    }
    // Covers both a headless start and the fallback above; with neither context working there is
    // nothing left to try.
    if (!sdl->ok()) {
        std::cerr << "varnholt: SDL did not start: " << sdl->error() << "\n";
        return 1;
    }
    // A headless run of a number of autoplayed runs ends with its last run, not at a frame count.
    if (options.headless && options.frames == 0 && options.runs == 0) options.frames = CommandLine::DEFAULT_HEADLESS_FRAMES;
    // Seeded before any content is built, so the draws made while building it follow the seed too.
    if (options.seed) Rng::seed(*options.seed);

    Clock& clock = Clock::shared();
    // The switch to virtual time comes before wireServices reads its starting time. Made
    // afterwards, it would turn the first frame's step into the gap between the two clocks.
    if (options.headless) clock.useVirtualTime(options.startTimeMs);
    auto stage = make<Stage>();
    Application app(stage, clock);
    app.setHeadless(options.headless);

    // Declared before the audio device, which is built on it, so that the device is destroyed
    // first.
    Mixer mixer;
    std::unique_ptr<SdlAudioDevice> audio;
    if (!options.headless) audio = std::make_unique<SdlAudioDevice>(mixer);
    PackageFiles files(options.assetsDir, options.headless);
    // False in headless runs, where there is no device object, and also when the device failed to
    // open.
    wireServices(app, mixer, files, audio && audio->ok());

    // The application keeps only plain pointers to the presenter and the event source, so both are
    // declared outside the branches and last until the loop has ended.
    std::unique_ptr<HeadlessScreen> screen;
    InputScript script;
    if (options.headless) {
        screen = std::make_unique<HeadlessScreen>(options.width, options.height, sdl->fonts().get(), look);
        screen->setScreenshots(options.screenshotEvery, options.outDir);
        stage->setScreenSize(options.width, options.height);
        app.setPresenter(screen.get());
        if (!options.inputFile.empty()) script = InputScript::load(options.inputFile, std::cerr);
        app.setEventSource(&script);
    } else {
        if (!options.inputFile.empty()) std::cerr << "varnholt: --input is read by headless runs only\n";
        // The window exists here: each path that left it empty has already set headless.
        window->updateScreenSize(*stage);
        window->setScreenshots(options.screenshotEvery, options.outDir);
        app.setPresenter(window.get());
        app.setEventSource(window.get());
    }

    // The game server's address goes to the game through its setting variable.
    if (!options.serverUrl.empty()) ::setenv("VARNHOLT_SERVER", options.serverUrl.c_str(), 1);

    varnholt::GameBoot::registerClasses();
    SymbolLibrary symbols;
    symbols.load(options.symbolsDir);
    Runtime runtime{app, *stage, symbols, files, mixer, options};
    // Services are in place before either kind of content is created, and the demo scene looks up
    // its objects in the symbols loaded above.
    varnholt::GameBoot::installServices(runtime);
    Ref<varnholt::Varnholt> shell;
    if (options.demoScene) {
        varnholt::GameBoot::loadImages(runtime);
        buildDemoScene(runtime);
    } else {
        varnholt::Varnholt::Config config = varnholt::GameBoot::shellConfig(options);
        // Quitting only sets a flag, so the current frame finishes and the saving after the loop
        // still takes place.
        config.quit = [&app] { app.quit(); };
        shell = make<varnholt::Varnholt>(*stage, config);
        stage->addChild(shell);
    }
    // The native two-button alert is drawn by us, over everything the game shows.
    stage->addChild(make<AlertOverlay>());

    // A count of 0 means no limit, and the loop then runs until something calls quit.
    app.run(options.frames);
    // Closing the application writes what is pending.
    if (shell) shell->savePending();
    // The content is taken down while the application, mixer and package files still exist, since
    // those locals are destroyed only when main returns. Resetting the shell then drops the
    // reference held here.
    if (stage->numChildren() > 0) stage->removeChildren();
    shell.reset();
    return 0;
}
