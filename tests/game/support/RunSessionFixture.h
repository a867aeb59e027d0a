/*
 * Drives a real GameplayMain on top of the run's test doubles, with a small level, a fake knight
 * and silent sound. SetUp installs makers, sources and listeners before it builds the controller,
 * and the test then steps frames or sends focus events and reads the bus, the service lines and
 * the music label. Many statics point into the fixture, so TearDown clears the run first and
 * resets those statics before the members die.
 */
#pragma once

#include <gtest/gtest.h>

#include "game/SoundManager.h"
#include "game/connectivity/SettingsParam.h"
#include "game/gameplay/levels/Level.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "game/support/RunPartsFixture.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"

namespace varnholt::test {

// A run on a small level: doors at 500 and 1000 m, one wave entry and one filler entry.
struct RunSessionFixture : RunPartsFixture {
    vh::Ref<vh::Stage> stage = vh::make<vh::Stage>();
    std::unique_ptr<GameplayMain> main;
    // Null until the controller asks for a knight; a later request replaces it.
    vh::Ref<FakeKnight> knight;
    // Names of the four run events listened for in SetUp, in the order they were heard.
    std::vector<std::string> bus;
    std::vector<vh::ListenerId> heard;
    vh::Mixer mixer;
    SettingsParam settings;
    // The game's own levels, put back at the end for the tests that play the real tower.
    std::vector<GameplayMain::LevelMaker> gameLevels;

    void SetUp() override {
        RunPartsFixture::SetUp();
        Global::stg = stage.get();
        PlayerInterface::setStage(stage.get());
        SoundManager::reset();
        SoundManager::setMixer(&mixer);
        SoundManager::setSoundSource([](const std::string&) { return vh::SoundBuffer::silence(5000); });
        SoundManager::setSettingsSource([this] { return &settings; });
        // Saved before the next line overwrites the static list.
        gameLevels = GameplayMain::levels;
        GameplayMain::levels = {makeLevel, makeLevel};
        GameplayMain::knightMaker = [this] {
            knight = vh::make<FakeKnight>();
            return knight;
        };
        // The names are string literals, so the pointers captured by the listeners stay valid.
        for (const char* name : {"beginLaunching", "launchMainChar", "beginMainGameplay", "initializeGameplay"})
            heard.push_back(EvntMed::inst().addEventListener(name, [this, name](vh::Event&) { bus.push_back(name); }));
        // Built last, so that anything its constructor asks for or dispatches already meets the
        // makers and listeners above.
        main = std::make_unique<GameplayMain>();
    }
    void TearDown() override {
        main->clearGameplay();
        // Removed before the controller goes, so that its end adds nothing to the bus.
        for (auto id : heard) EvntMed::inst().removeListener(id);
        main.reset();
        RunPartsFixture::TearDown();
        // Released only after the base has set RunKnight::current to null, which would otherwise
        // point at a freed knight.
        knight.reset();
        // This maker captures the fixture and must not outlive it.
        GameplayMain::knightMaker = nullptr;
        GameplayMain::levels = gameLevels;
        SoundManager::reset();
        SoundManager::setMixer(nullptr);
        SoundManager::setSoundSource(nullptr);
        SoundManager::setSettingsSource(nullptr);
        PlayerInterface::disablePlayer();
        PlayerInterface::setStage(nullptr);
        Global::stg = nullptr;
    }
    // The wave and the filler use different kinds, so a monster's kind tells which of the two
    // lists it came from.
    static vh::Ref<Level> makeLevel() {
        auto level = Level::create<Level>();
        level->totalTime = 25000;
        level->events = {LevelEvent(500), LevelEvent(1000)};
        Bulk wave;
        wave.emplace_back(5, "basicLv1");
        Bulk filler;
        filler.emplace_back(7, "flyingLv1");
        level->steps.push_back(vh::make<StepList>(StepList{StepEntry::single(wave, 1)}));
        level->stepsThreatening.push_back(vh::make<StepList>(StepList{StepEntry::single(filler, 1)}));
        return level;
    }
    void deactivate() { stage->dispatchEvent(EventCache::event(vh::DisplayEvents::DEACTIVATE)); }
    void activate() { stage->dispatchEvent(EventCache::event(vh::DisplayEvents::ACTIVATE)); }
    static std::string music() {
        auto track = SoundManager::currentBGM();
        // An empty label means that no track is current, which spares tests a null check.
        return track ? track->label : "";
    }
};

}  // namespace varnholt::test
