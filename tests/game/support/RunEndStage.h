#pragma once

// The shell with the drawn screens of a run's end, started for a returning player, with the
// sounds that the game starts recorded by name and the time tweens moved with each frame.

#include <algorithm>
#include <string>
#include <vector>

#include "game/Global.h"
#include "game/SoundManager.h"
#include "game/management/FPI.h"
#include "game/management/GameplayMain.h"
#include "game/support/MenuStage.h"
#include "platform/core/Rng.h"
#include "platform/tween/TimeTweens.h"

namespace varnholt::test {

struct RunEndStage : MenuStage {
    std::vector<std::string> played;

    void SetUp() override {
        MenuStage::SetUp();
        SoundManager::setSoundSource([this](const std::string& name) {
            played.push_back(name);
            return sound;
        });
        FPI::distThisRun = 0;
        FPI::prevKilledBossNum = 0;
        FPI::nowKilledBossNum = 0;
        FPI::shownDistance = 0;
        GameplayMain::curPlayDistanceReward = 0;
        // A run cleared by an earlier test would keep "continue" from resuming this one
        // (the stand-in run never starts the new session that clears the flag).
        Global::gameplayCleared = false;
        GameplayMain::inLotteryPanel = false;
        GameplayMain::inRelivePanel = false;
        // A death of an earlier test's run would keep this run's death from ending it.
        GameplayMain::resetRunEnd();
    }
    void TearDown() override {
        vh::TimeTweens::clear();
        vh::Rng::seed(vh::Rng::DEFAULT_SEED);
        MenuStage::TearDown();
    }

    // A frame with the time tweens moved by its length, as the application's frame hook does.
    void runFrame() {
        vh::TimeTweens::advance(1000.0 / stage->frameRate());
        frame();
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) runFrame();
    }
    int timesPlayed(const std::string& name) const {
        return static_cast<int>(std::count(played.begin(), played.end(), SoundManager::PREFIX + name)) +
               static_cast<int>(std::count(played.begin(), played.end(), name));
    }
};

}  // namespace varnholt::test
