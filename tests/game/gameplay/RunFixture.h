#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/GameBoot.h"
#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/controllable/MainCharP1X.h"
#include "game/gameplay/ui/HudController.h"
#include "game/gameplay/ui/Launcher.h"
#include "game/management/GameplayMain.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "platform/symbols/SymbolLibrary.h"
#include "game/display/EngineFixture.h"

namespace varnholt::test {

// A run without its controller: the game's symbols, a fresh player record, the run's
// statics at their run-start values, and every link of the knight, the meter and the display
// filled with a recorder (`calls` lists what was called, in order). The run's pause and
// resume switch the scheduler's mode as the run controller does.
struct RunFixture : EngineFixture {
    vh::SymbolLibrary library;
    vh::Ref<vh::Sprite> shell = vh::make<vh::Sprite>();
    vh::Ref<vh::Sprite> gameLayer = vh::make<vh::Sprite>();
    std::vector<std::string> calls;
    std::vector<std::function<void(bool)>> reliveOffers;
    double lavaSpeed = 0;
    CurrentGameStats stats;

    void SetUp() override {
        EngineFixture::SetUp();
        // A test of another fixture may have left the meter and the display made from its own
        // symbols; the run's singletons are made again from this library.
        Launcher::instance.reset();
        HudController::release();
        GameBoot::registerClasses();
        auto errors = library.load(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols");
        ASSERT_TRUE(errors.empty()) << errors.front().message;
        SwcDefine::setMaker([this](const std::string& name) { return library.create(name); });
        Global::gameStats = vh::make<GameStats>();
        Global::launchPercent = 0;
        GameplayMain::globalSpeed = 0;
        GameplayMain::distance = 0;
        GameplayMain::inRelivePanel = false;
        GameplayMain::elapsedTime = 0;
        GameplayMain::lastDashedTime = 0;
        GameplayMain::previousDistance = 0;
        LevelEventMonitor::numDoors = 0;
        stage->addChild(gameLayer);
        stage->addChild(shell);
        PlayerInterface::setStage(stage.get());
        wireLinks();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        CoreClip::releaseEnded();
        HudController::release();
        Launcher::instance.reset();
        RunLinks::reset();
        PlayerInterface::onMouseDownCB = nullptr;
        PlayerInterface::onMouseUpCB = nullptr;
        PlayerInterface::setStage(nullptr);
        SwcDefine::setMaker(nullptr);
        Global::gameStats.reset();
    }

    void wireLinks() {
        auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        RunLinks::pauseGameplay = [this] {
            calls.push_back("pauseGameplay");
            fm->setCurrentMode("paused");
        };
        RunLinks::resumeGameplay = [this] {
            calls.push_back("resumeGameplay");
            fm->setCurrentMode("playing");
        };
        RunLinks::mainDied = note("mainDied");
        RunLinks::enterJetPackCut = note("enterJetPackCut");
        RunLinks::enterPower = note("enterPower");
        RunLinks::exitPower = note("exitPower");
        RunLinks::lavaAddedDisplaySpeed = [this] { return lavaSpeed; };
        RunLinks::setLavaAddedDisplaySpeed = [this](double v) { lavaSpeed = v; };
        RunLinks::lavaStopMe = note("lavaStopMe");
        RunLinks::lavaResumeMe = note("lavaResumeMe");
        RunLinks::lavaStopMeOnDie = note("lavaStopMeOnDie");
        RunLinks::showRelive = [this](std::function<void(bool)> answer) {
            calls.push_back("showRelive");
            reliveOffers.push_back(std::move(answer));
        };
        RunLinks::showPromptPanel = [this](const std::string& text) { calls.push_back("prompt:" + text); };
        RunLinks::shellDisplay = [this] { return shell.get(); };
        RunLinks::incrementMission = [this](const std::string& key, double) {
            calls.push_back("increment:" + key);
            return true;
        };
        RunLinks::mission = [this](const std::string& key) {
            calls.push_back("mission:" + key);
            return true;
        };
        RunLinks::resetMission = [this](const std::string& key) { calls.push_back("reset:" + key); };
        RunLinks::unlockGroup = [this](const std::string& group) { calls.push_back("unlock:" + group); };
        RunLinks::missionProgressDisplay = [this](const std::string& title, const std::string& text) {
            calls.push_back("progress:" + title + ":" + text);
        };
    }

    // The relive offer's answer, as the offer screen gives it: the offer closes, then calls
    // back.
    void answerRelive(bool taken) {
        ASSERT_FALSE(reliveOffers.empty());
        auto answer = reliveOffers.back();
        reliveOffers.pop_back();
        GameplayMain::inRelivePanel = false;
        answer(taken);
    }

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    // A knight on the rocket, as the run controller places him.
    vh::Ref<MainCharP1X> makeKnight() {
        auto knight = library.createAs<MainCharP1X>(MainCharP1X::SYMBOL);
        EXPECT_TRUE(knight);
        gameLayer->addChild(knight);
        knight->myStats = &stats;
        knight->init();
        return knight;
    }
};

}  // namespace varnholt::test
