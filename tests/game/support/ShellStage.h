#pragma once

// The application shell on a stage of its own, for tests of the shell, the front controller
// and the stores: an in-memory store, a virtual wall clock, stand-in screens that record
// what the shell does with them, a stand-in run controller, and frames stepped by hand in
// the frame loop's order.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/ScreenFactory.h"
#include "game/SoundManager.h"
#include "game/StringProxyEvent.h"
#include "game/Varnholt.h"
#include "game/connectivity/Saver.h"
#include "game/display/framer/FrameMaster.h"
#include "game/interfaceUtils/achievements/AchievementsManager.h"
#include "game/interfaceUtils/achievements/MissionsManager.h"
#include "game/management/FPI.h"
#include "game/display/advanced/ExtendedCam.h"
#include "game/management/GameplayMain.h"
#include "game/utils/AssetsZipDispenser.h"
#include "game/utils/SystemUtil.h"
#include "platform/archive/PackageFiles.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/core/Clock.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/native/AlertDialog.h"
#include "platform/net/RecordingHttpClient.h"
#include "platform/store/MemoryStore.h"
#include "platform/timeline/TimelineBuilder.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/tween/FrameTweens.h"
#include "platform/watch/PropertyWatcher.h"

namespace varnholt::test {

// What the stand-in screens and the stand-in run saw, in order: "make HomePanel",
// "dispose PausePanel", "update HomePanel", "info PanelPrompt hello", "newSession", ...
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

inline int count(const std::string& line) {
    int n = 0;
    for (const auto& l : journal()) n += l == line;
    return n;
}

// A screen or pop-up stand-in: a sprite named after its class.
class StandInScreen : public vh::Sprite {
public:
    ScreenFactory::Args args;
};

// A stand-in for the run controller that records the calls of the shell and the front
// controller.
class StandInRun : public GameplayMain {
public:
    // Takes the state that "changeMode" carries, as the run controller does.
    StandInRun()
        : changeMode_(EvntMed::inst().addEventListener(FrameMaster::CHANGE_MODE, [](vh::Event& e) {
              if (auto* s = dynamic_cast<StringProxyEvent*>(&e)) FrameMaster::instance().setCurrentMode(s->str);
          })) {}
    ~StandInRun() override { EvntMed::inst().removeListener(changeMode_); }
    void newSession(vh::Event*) override { journal().push_back("newSession"); }
    void clearGameplay() override { journal().push_back("clearGameplay"); }
    void pauseGameplay(vh::Event*) override {
        journal().push_back("pauseGameplay");
        FrameMaster::instance().setCurrentMode("paused");
    }
    void resumeGameplay(vh::Event*) override {
        journal().push_back("resumeGameplay");
        FrameMaster::instance().setCurrentMode("playing");
    }

private:
    vh::ListenerId changeMode_;
};

inline void addStandIn(const std::string& name) {
    ScreenFactory::Entry e;
    e.make = [name](const ScreenFactory::Args& args) {
        journal().push_back("make " + name);
        auto s = vh::make<StandInScreen>();
        s->setName(name);
        s->args = args;
        return s;
    };
    e.dispose = [name](vh::DisplayObject&) { journal().push_back("dispose " + name); };
    e.update = [name](vh::DisplayObject&) { journal().push_back("update " + name); };
    e.showInfo = [name](vh::DisplayObject&, const std::string& t) { journal().push_back("info " + name + " " + t); };
    e.updateContent = [name](vh::DisplayObject&, int k) {
        journal().push_back("card " + std::to_string(k));
    };
    ScreenFactory::add(name, std::move(e));
}

// The logo stand-in: a 66-frame clip that calls enterGame on its last frame, as the drawn
// logo does.
inline void addLogo() {
    ScreenFactory::Entry e;
    e.make = [](const ScreenFactory::Args&) {
        journal().push_back("make LogoMC");
        auto logo = vh::make<vh::TimelineClip>(vh::TimelineBuilder(Varnholt::LOGO_LAST_FRAME, "LogoMC").build());
        logo->setName("LogoMC");
        vh::TimelineClip* raw = logo.get();
        logo->setFrameScript(Varnholt::LOGO_LAST_FRAME, [raw] {
            raw->stop();
            Varnholt::instance()->enterGame();
        });
        return logo;
    };
    ScreenFactory::add("LogoMC", std::move(e));
}

inline const std::vector<std::string>& allScreens() {
    static const std::vector<std::string> names = {
        "HomePanel",      "DetailPanel",     "SettingPanel",    "AchievementPanel", "GameOverPanel",
        "PausePanel",     "GameOverMissionPanel", "UnLockContentPanel", "PanelPrompt", "HandClickMC",
        "PanelRegister",  "PanelRelive",     "PanelAlertPrompt", "ActivateFinalWeaponUI", "PanelPowerShop",
        "AllClearedUI",   "HelpContentMC",   "PanelLoginReward", "CinematicsUI"};
    return names;
}

struct ShellStage : ::testing::Test {
    // 2026-01-01T00:00:00Z.
    static constexpr std::int64_t START_MS = 1767225600000;

    vh::Ref<vh::Stage> stage = vh::make<vh::Stage>();
    vh::MemoryStore* memory = nullptr;
    std::unique_ptr<vh::PackageFiles> files;
    vh::RecordingHttpClient http;
    vh::AlertDialog alert;
    vh::Mixer mixer;
    vh::Ref<vh::SoundBuffer> sound = vh::SoundBuffer::silence(9000);
    vh::Ref<vh::SoundBuffer> effect = vh::SoundBuffer::silence(50);
    // How often each sound was asked for (once per effect played).
    std::map<std::string, int> soundsAsked;
    vh::Ref<Varnholt> shell;
    int quits = 0;
    // Whether frames hand finished reads (the archive) to the game.
    bool deliverReads = true;

    void SetUp() override {
        journal().clear();
        auto store = std::make_unique<vh::MemoryStore>();
        memory = store.get();
        Saver::useStore(std::move(store));
        vh::Clock::shared().useVirtualTime(START_MS);
        SystemUtil::setDeviceFacts({});
        FrameMaster::instance().setCurrentMode("interface");
        for (const auto& name : allScreens()) addStandIn(name);
        SoundManager::reset();
        SoundManager::setMixer(&mixer);
        SoundManager::setSoundSource([this](const std::string& name) {
            ++soundsAsked[name];
            return name == "swc.sound.title" ? sound : effect;
        });
        // A package without the archive: its read ends in a later frame, as a real one does.
        files = std::make_unique<vh::PackageFiles>(::testing::TempDir() + "/no-such-package");
        AssetsZipDispenser::setPackageFiles(files.get());
    }

    // Ends the shell as the application's end does (nothing further is saved).
    void stop() {
        if (shell && shell->parent()) shell->parent()->removeChild(shell.get());
        shell.reset();
    }

    void TearDown() override {
        stop();
        ScreenFactory::clear();
        MissionsManager::clear();
        AchievementsManager::clear();
        vh::PropertyWatcher::stopAll();
        vh::FrameTweens::clear();
        SoundManager::reset();
        SoundManager::setMixer(nullptr);
        SoundManager::setSoundSource(nullptr);
        AssetsZipDispenser::reset();
        AssetsZipDispenser::setPackageFiles(nullptr);
        Global::gameStats.reset();
        Global::settings.reset();
        Global::stg = nullptr;
        Global::infiniteMode = false;
        Global::gameplayCleared = false;
        Global::startNewGame = false;
        FPI::hud = {};
        SystemUtil::setDeviceFacts({});
        Saver::useStore(nullptr);
        vh::Clock::shared().useRealTime();
        FrameMaster::instance().setCurrentMode("interface");
    }

    Varnholt::Config config() {
        Varnholt::Config c;
        c.httpClient = &http;
        c.alert = &alert;
        c.quit = [this] { ++quits; };
        c.makeGameplayMain = [] { return vh::make<StandInRun>(); };
        c.serverUrl = "http://game.test:8080";
        return c;
    }

    // Starts the shell as the executable does: made, then placed on the stage.
    Varnholt& start(Varnholt::Config c) {
        shell = vh::make<Varnholt>(*stage, std::move(c));
        stage->addChild(shell);
        return *shell;
    }
    Varnholt& start() { return start(config()); }

    // One display frame in the frame loop's order: timer ticks and finished reads, the stage's
    // frame, the property watchers; then the virtual clock moves on by one frame.
    void frame() {
        vh::Clock::shared().deliverTimers();
        if (deliverReads) files->deliverCompleted();
        mixer.deliverCompletions();
        stage->advanceFrame();
        vh::PropertyWatcher::pollAll();
        const double step = 1000.0 / stage->frameRate();
        vh::Clock::shared().advance(step);
        mixer.advance(step);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the archive's read has come back and been handled.
    void loadArchive() {
        frames(2);
        files->waitForReads();
        frame();
    }
    // Wall-clock seconds of the heart timer, tick by tick, without display frames.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            vh::Clock::shared().advance(1000);
            vh::Clock::shared().deliverTimers();
        }
    }

    // A player record already stored (a returning player).
    void storePlayer(std::function<void(GameStats&)> change) {
        GameStats stats;
        stats.firstPlay = false;
        change(stats);
        stats.save();
    }

    std::vector<std::string> madeScreens() const {
        std::vector<std::string> made;
        for (const auto& l : journal())
            if (l.rfind("make ", 0) == 0) made.push_back(l.substr(5));
        return made;
    }
    // The names of the shell's screens and pop-ups, bottom to top (the run's camera, at the
    // bottom of the shell, left out).
    std::vector<std::string> shellChildren() const {
        std::vector<std::string> names;
        for (int i = 0; i < shell->numChildren(); ++i)
            if (shell->getChildAt(i).get() != static_cast<vh::DisplayObject*>(GameplayMain::camera.get())) names.push_back(shell->getChildAt(i)->name());
        return names;
    }
    static std::string bgm() {
        const auto& track = SoundManager::currentBGM();
        return track ? track->label : std::string();
    }
};

}  // namespace varnholt::test
