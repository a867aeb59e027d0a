#pragma once

#include <cmath>
#include <limits>

#include "game/connectivity/GameStats.h"
#include "game/connectivity/SettingsParam.h"
#include "game/management/CurrentGameStats.h"
#include "platform/core/Ref.h"

namespace vh {
class Stage;
}

namespace varnholt {

class FPI;
class MissionVO;

// The game-wide registry: static fields only. The application shell sets the records, the
// stage and the front controller at start-up; the run and the menus set the rest.
class Global {
public:
    // The player record; null until the shell loads it.
    static vh::Ref<GameStats> gameStats;
    // The settings record; null until the shell loads it.
    static vh::Ref<SettingsParam> settings;
    // The stage; null until the shell sets it.
    static vh::Stage* stg;
    // The front controller; null until the shell makes it.
    static vh::Ref<FPI> fpi;

    // The endless mode is being played (copied from the record at start-up).
    static bool infiniteMode;
    // A run is set up and not yet cleared.
    static bool inGameplay;
    // The current run has been cleared.
    static bool gameplayCleared;
    // Cleared at every run start; makes the end of a run keep the time record.
    static bool finishedBoss;
    // The current combo multiplier of the in-run display.
    static int combo;
    // The launch power chosen on the launch meter (unset until the first launch).
    static double launchPercent;
    // The next run is a new game; the knight's start clears it.
    static bool startNewGame;

    // The two per-run stat records; the first is handed to the knight at every run start.
    static CurrentGameStats firstPlayerStats;
    static CurrentGameStats secondPlayerStats;

    // The run's speed-bonus-level mission and its state (the run's mission trackers).
    static vh::Ref<MissionVO> missionVOForspdBonusLevel;
    static bool missionVOForspdBonusLevelAchieved;
    static bool spdBonusLevelMissionVerified;
    static int accelerateTimes;
    static int acceleratedTimes;
};

}  // namespace varnholt
