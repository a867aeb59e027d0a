/*
 * Gives the registry's static fields their storage and starting values; nothing here resets them,
 * so a value carries over from run to run until other code changes it.
 */
#include "game/Global.h"

#include "game/interfaceUtils/achievements/MissionVO.h"
#include "game/management/FPI.h"

namespace varnholt {

vh::Ref<GameStats> Global::gameStats;
vh::Ref<SettingsParam> Global::settings;
vh::Stage* Global::stg = nullptr;
vh::Ref<FPI> Global::fpi;
bool Global::infiniteMode = false;
bool Global::inGameplay = false;
bool Global::gameplayCleared = false;
bool Global::finishedBoss = false;
int Global::combo = 0;
// NaN marks the power as unset; it is unequal even to itself, so test it with std::isnan, not ==.
double Global::launchPercent = std::numeric_limits<double>::quiet_NaN();
bool Global::startNewGame = false;
CurrentGameStats Global::firstPlayerStats;
CurrentGameStats Global::secondPlayerStats;
vh::Ref<MissionVO> Global::missionVOForspdBonusLevel;
bool Global::missionVOForspdBonusLevelAchieved = false;
bool Global::spdBonusLevelMissionVerified = false;
int Global::accelerateTimes = 0;
int Global::acceleratedTimes = 0;

}  // namespace varnholt
