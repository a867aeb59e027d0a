#pragma once

// A headless story run for the benchmarks: the game's drawn symbols, a player record that the
// benchmark sets, the run controller's session started and the knight launched as the launch
// meter's tap launches him. step() is one display frame as the frame loop runs it: the
// autoplay policy's input first (when asked for), then timelines, the scheduler's groups and
// frame scripts, then the run trace's end-of-frame line (when a trace is open).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/GameBoot.h"
#include "game/Global.h"
#include "game/SwcDefine.h"
#include "game/display/framer/FrameMaster.h"
#include "game/gameplay/Autoplay.h"
#include "game/gameplay/RunLinks.h"
#include "game/gameplay/controllable/MainCharP1X.h"
#include "game/gameplay/enemies/BasicNinjaEnemy.h"
#include "game/gameplay/enemies/MonsterLinks.h"
#include "game/management/GameplayMain.h"
#include "game/management/RunTrace.h"
#include "game/platformerBasics/CoreClip.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "game/visual/LevelSprite.h"
#include "platform/display/Stage.h"
#include "platform/symbols/SymbolLibrary.h"

namespace varnholt::bench {

struct BenchRun {
    struct Options {
        // The game plays itself (launch, steering, dives); otherwise no input reaches the knight.
        bool autoplay = false;
        // The knight's strikes and the monsters' hits are linked to the run.
        bool monsterLinks = false;
        // The player record before the session starts (firstFight is already false).
        std::function<void(GameStats&)> record;
    };

    vh::Ref<vh::Stage> stage = vh::make<vh::Stage>();
    vh::SymbolLibrary symbols;
    vh::Ref<GameplayMain> main;
    std::unique_ptr<Autoplay> autoplay;
    std::uint64_t frame = 0;

    explicit BenchRun(const Options& options) {
        FrameMaster& fm = FrameMaster::instance();
        fm.setPossibleModes({"interface", "playing", "paused", "generic"});
        GameBoot::registerClasses();
        symbols.load(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols");
        SwcDefine::setMaker([this](const std::string& name) { return symbols.create(name); });
        Global::stg = stage.get();
        PlayerInterface::setStage(stage.get());
        RunLinks::connect();
        if (options.monsterLinks) MonsterLinks::connect();
        GameplayMain::knightMaker = [this]() -> vh::Ref<RunKnight> {
            return std::dynamic_pointer_cast<MainChar>(symbols.create(MainCharP1X::SYMBOL));
        };
        Global::gameStats = vh::make<GameStats>();
        Global::gameStats->firstFight = false;
        if (options.record) options.record(*Global::gameStats);
        main = vh::make<GameplayMain>(stage.get());
        if (options.autoplay) autoplay = std::make_unique<Autoplay>(*stage);
        main->newSession();
        frames(25);
        Global::launchPercent = 0.9;
        EvntMed::inst().dispatchEvent(EventCache::event("launchChar"));
    }
    ~BenchRun() {
        RunTrace::close();
        autoplay.reset();
        main->clearGameplay();
        CoreClip::releaseEnded();
        main.reset();
        MonsterLinks::reset();
        GameplayMain::knightMaker = nullptr;
        SwcDefine::setMaker(nullptr);
        PlayerInterface::disablePlayer();
        PlayerInterface::setStage(nullptr);
        Global::stg = nullptr;
    }
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    void step() {
        if (autoplay) autoplay->step();
        ++frame;
        stage->advanceFrame();
        RunTrace::endOfFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) step();
    }

    // Monsters in play on the game layer (parked ones left out).
    static int liveMonsters() {
        if (!GameplayMain::levelContent || !GameplayMain::levelContent->gameLayer) return 0;
        int n = 0;
        auto& layer = *GameplayMain::levelContent->gameLayer;
        for (int i = 0; i < layer.numChildren(); ++i)
            if (auto* m = dynamic_cast<BasicNinjaEnemy*>(layer.getChildAt(i).get())) n += !m->isInCache;
        return n;
    }
};

}  // namespace varnholt::bench
