#include "game/GameBoot.h"

#include <cstdio>
#include <memory>

#include "game/SoundManager.h"
#include "game/ScreenFactory.h"
#include "game/SwcDefine.h"
#include "game/connectivity/Saver.h"
#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/display/visualHelper/EffectClasses.h"
#include "game/gameplay/Autoplay.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/controllable/MainCharP1X.h"
#include "game/gameplay/enemies/EnemyClasses.h"
#include "game/gameplay/enemies/MonsterLinks.h"
#include "game/gameplay/ui/HudController.h"
#include "game/interfaceUtils/InterfaceMain.h"
#include "game/interfaceUtils/multiLang/CustomText.h"
#include "game/management/GameRunServices.h"
#include "game/management/GameplayMain.h"
#include "game/management/RunTrace.h"
#include "game/management/StatusLine.h"
#include "game/swc/ui/DetailPanelParent.h"
#include "game/swc/ui/equip/EquipContentPanelParent.h"
#include "game/swc/ui/property/PropertyContentPanelParent.h"
#include "game/swc/ui/task/TaskContentPanelParent.h"
#include "game/swc/ui/HomePanelParent.h"
#include "game/swc/ui/SettingPanelParent.h"
#include "game/swc/ui/achievement/AchievementPanelParent.h"
#include "game/ui/DrawnScreens.h"
#include "game/ui/HelpContentMC.h"
#include "game/swc/ui/GameOverMissionPanelParent.h"
#include "game/swc/ui/GameOverPanelParent.h"
#include "game/swc/ui/PausePanelParent.h"
#include "game/swc/ui/UnLockContentPanelParent.h"
#include "game/ui/ActivateFinalWeaponUI.h"
#include "game/ui/AllClearedUI.h"
#include "game/ui/CinematicsUI.h"
#include "game/ui/LogoMC.h"
#include "game/ui/PanelAlertPrompt.h"
#include "game/ui/PanelRelive.h"
#include "game/ui/PanelLoginReward.h"
#include "game/ui/PanelPowerShop.h"
#include "game/ui/PanelPrompt.h"
#include "game/ui/PanelRegister.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "game/sound/SoundLibrary.h"
#include "game/utils/AssetsZipDispenser.h"
#include "game/utils/SystemUtil.h"
#include "game/visual/ImageSource.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Runtime.h"
#include "platform/archive/PackageFiles.h"
#include "platform/display/Stage.h"
#include "platform/native/DeviceFacts.h"
#include "platform/symbols/SymbolLibrary.h"

namespace varnholt {

void GameBoot::registerClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    CollisionClip::registerClasses();
    EffectClasses::registerClasses();
    CustomText::registerClass();
    InterfaceMain::registerClasses();
    MainCharP1X::registerClass();
    EnemyClasses::registerClasses();
    HudController::registerClasses();
    DrawnScreens::registerClasses();
    registerScreens();
}

void GameBoot::registerScreens() {
    // One line per screen, as each is built: ScreenFactory::add<HomePanel>("HomePanel");
    ScreenFactory::add("HomePanel", DrawnScreens::entry<HomePanelParent>("ui.HomePanel"));
    ScreenFactory::add("DetailPanel", DrawnScreens::entry<DetailPanelParent>("ui.DetailPanel"));
    ScreenFactory::add("EquipContentPanel", DrawnScreens::entry<EquipContentPanelParent>("ui.EquipContentPanel"));
    ScreenFactory::add("PropertyContentPanel", DrawnScreens::entry<PropertyContentPanelParent>("ui.PropertyContentPanel"));
    ScreenFactory::add("TaskContentPanel", DrawnScreens::entry<TaskContentPanelParent>("ui.TaskContentPanel"));
    ScreenFactory::add("SettingPanel", DrawnScreens::entry<SettingPanelParent>("ui.SettingPanel"));
    ScreenFactory::add("AchievementPanel", DrawnScreens::entry<AchievementPanelParent>("ui.AchievementPanel"));
    ScreenFactory::add("PanelAlertPrompt", DrawnScreens::entry<PanelAlertPrompt>("ui.PanelAlertPrompt"));
    ScreenFactory::add("PanelPrompt", DrawnScreens::entry<PanelPrompt>("ui.PanelPrompt"));
    ScreenFactory::add("PanelRegister", DrawnScreens::entry<PanelRegister>("ui.PanelRegister"));
    ScreenFactory::add("PanelPowerShop", DrawnScreens::entry<PanelPowerShop>("ui.PanelPowerShop"));
    ScreenFactory::add("PanelLoginReward", DrawnScreens::entry<PanelLoginReward>("ui.PanelLoginReward"));
    ScreenFactory::add("HelpContentMC", DrawnScreens::entry<HelpContentMC>("ui.HelpContentMC"));
    ScreenFactory::add("HandClickMC", DrawnScreens::clip("ui.HandClickMC"));
    ScreenFactory::add("PanelRelive", DrawnScreens::entry<PanelRelive>("ui.PanelRelive"));
    ScreenFactory::add("UnLockContentPanel", DrawnScreens::entry<UnLockContentPanelParent>("ui.UnLockContentPanel"));
    ScreenFactory::add("GameOverPanel", DrawnScreens::entry<GameOverPanelParent>("ui.GameOverPanel"));
    ScreenFactory::add("GameOverMissionPanel", DrawnScreens::entry<GameOverMissionPanelParent>("ui.GameOverMissionPanel"));
    ScreenFactory::add("PausePanel", DrawnScreens::entry<PausePanelParent>("ui.PausePanel"));
    ScreenFactory::add("AllClearedUI", DrawnScreens::entry<AllClearedUI>("ui.AllClearedUI"));
    ScreenFactory::add("LogoMC", DrawnScreens::entry<LogoMC>("ui.LogoMC"));
    ScreenFactory::add("CinematicsUI", DrawnScreens::entry<CinematicsUI>("ui.CinematicsUI"));
    ScreenFactory::add("ActivateFinalWeaponUI", DrawnScreens::entry<ActivateFinalWeaponUI>("ui.ActivateFinalWeaponUI"));
}

void GameBoot::installServices(vh::Runtime& runtime) {
    vh::SymbolLibrary& symbols = runtime.symbols;
    SwcDefine::setMaker([&symbols](const std::string& name) { return symbols.create(name); });

    // Every sound is decoded at start-up, so that no frame of play pays for a first use.
    static std::unique_ptr<SoundLibrary> sounds;
    sounds = std::make_unique<SoundLibrary>(runtime.files);
    sounds->preload(SwcDefine::names());
    SoundManager::setMixer(&runtime.mixer);
    SoundManager::setSoundSource([](const std::string& name) { return sounds->find(name); });

    AssetsZipDispenser::setPackageFiles(&runtime.files);
    AssetsZipDispenser::installImageLookup(runtime.symbols);
    // Once the archive is read (by the shell or by loadImages), each image a symbol file
    // names that it lacks is said, once. The listener goes with the runtime's stage, which
    // lives as long as its library.
    auto checked = std::make_shared<bool>(false);
    AssetsZipDispenser::getDispatcher().addEventListener(
        AssetsZipDispenser::COMPLETE, &runtime.stage, [&symbols, checked](vh::Event&) {
            if (*checked) return;
            *checked = true;
            symbols.checkImages();
        });
    ImageSource::install([](const std::string& key) -> vh::Ref<vh::DisplayObject> {
        return AssetsZipDispenser::getImage(key);
    });

    PlayerInterface::setStage(&runtime.stage);
    RunLinks::connect();
    MonsterLinks::connect();
    // The run: what it asks of the screens and displays, and its knight, drawn from the
    // library (the symbol's base class is the knight's).
    GameplayMain::setServices(&GameRunServices::instance());
    // No sound effect starts while the application is in the background.
    SoundManager::setViewActivatedSource([] { return GameplayMain::viewActivated; });
    GameplayMain::knightMaker = [&symbols]() -> vh::Ref<RunKnight> {
        auto knight = std::dynamic_pointer_cast<MainChar>(symbols.create(MainCharP1X::SYMBOL));
        if (!knight) std::fprintf(stderr, "run: the knight's symbol %s cannot be made; a run without him\n", MainCharP1X::SYMBOL);
        return knight;
    };

    const vh::DeviceFacts& device = vh::DeviceFacts::current();
    SystemUtil::DeviceFacts facts;
    facts.manufacturer = device.manufacturer;
    facts.languages = device.preferredLanguages;
    facts.dpi = device.screenDpi;
    facts.netConnected = [] { return vh::DeviceFacts::current().connected; };
    SystemUtil::setDeviceFacts(std::move(facts));

    if (!runtime.options.dataDir.empty()) Saver::setDataDir(runtime.options.dataDir);

    // The run trace: its state line at the end of every frame (after the scheduler and the
    // frame scripts), its events as the bus sends them. The stream is flushed at exit.
    const vh::CommandLine& options = runtime.options;
    if (!options.traceFile.empty()) {
        vh::Application& app = runtime.app;
        if (RunTrace::open(options.traceFile, options.traceEvery, [&app] { return app.frame(); }))
            app.addFrameHook(vh::Application::HookPhase::afterAdvance, "run trace", [] { RunTrace::endOfFrame(); });
    }
    // The status line for drivers that play from outside, after the frame like the trace.
    if (!options.statusFile.empty()) {
        vh::Application& app = runtime.app;
        if (StatusLine::open(options.statusFile, [&app] { return app.frame(); }))
            app.addFrameHook(vh::Application::HookPhase::afterAdvance, "status line", [] { StatusLine::endOfFrame(); });
    }
    // Autoplay acts where input is delivered, before the frame's tasks; each ended run is one
    // JSON line on standard output, and the program ends after the runs asked for.
    if (options.autoplay) {
        static std::unique_ptr<Autoplay> autoplay;
        vh::Application& app = runtime.app;
        autoplay = std::make_unique<Autoplay>(runtime.stage);
        autoplay->buyRelives = options.buyRelives;
        const int runs = options.runs;
        autoplay->onRunEnd = [&app, runs](const Autoplay::RunRecord& record) {
            std::printf("%s\n", record.json().c_str());
            std::fflush(stdout);
            if (runs > 0 && record.run >= runs) app.quit();
        };
        app.addFrameHook(vh::Application::HookPhase::notices, "autoplay", [] { autoplay->step(); });
    }
}

Varnholt::Config GameBoot::shellConfig(const vh::CommandLine& options) {
    Varnholt::Config config;
    config.serverUrl = options.serverUrl;
    if (options.startRun == "story") config.startRun = Varnholt::StartRun::story;
    if (options.startRun == "endless") config.startRun = Varnholt::StartRun::endless;
    if (options.autoplay && options.startRun.empty()) config.startRun = Varnholt::StartRun::story;
    return config;
}

void GameBoot::loadImages(vh::Runtime& runtime) {
    AssetsZipDispenser::loadZip(IMAGE_ARCHIVE);
    // Nothing is built before the pictures are there, so no drawn symbol takes the red
    // placeholder for an image that is merely still loading (a short wait at start-up).
    runtime.files.waitForReads();
    runtime.files.deliverCompleted();
}

}  // namespace varnholt
