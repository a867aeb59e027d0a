#pragma once

#include <optional>
#include <string>

#include "game/gameplay/ChosenMission.h"

namespace varnholt {

// The missions that only a run can judge, armed at each run start from the chosen missions:
// monsters in a row, survival without an active dive, a speed, a distance within a time, a
// distance without falling, and speed-bar boosts. The run controller arms them (setMissions)
// and runs the checks from its speed and distance setters; the in-run display runs the
// speed-bar check every frame; a hurt breaks the row.
//
// Each tracker holds its mission (or none), whether it was achieved at run start, and a
// verified flag (finished for this run, by success or failure); an empty, achieved or
// verified tracker does nothing. Nothing here is stored.
class RunMissionTrackers {
public:
    // Monsters in a row (counted by the monsters' deaths).
    static std::optional<ChosenMission> missionVOForMonstersRow;
    static bool missionVOForMonstersRowAchieved;
    // Survival without active dives.
    static std::optional<ChosenMission> missionVOForSurvival;
    static bool missionVOForSurvivalAchieved;
    static bool timedSurvival;
    static double survivalTime;
    static bool survivalVerified;
    // Speed.
    static std::optional<ChosenMission> speedMission;
    static bool speedAchieved;
    static bool speedVerified;
    static double speedTarget;
    // Timed distance: level 0 has no time limit.
    static std::optional<ChosenMission> timedDistanceMission;
    static bool timedDistanceAchieved;
    static bool timedDistanceVerified;
    static int timedDistanceLevel;
    static double timedDistanceLimit;
    static double timedDistanceTarget;
    // Distance without falling.
    static std::optional<ChosenMission> distanceMission;
    static bool distanceAchieved;
    static bool distanceVerified;
    static double distanceTarget;
    static int currentStretch;
    // Speed-bar boosts: the mission looked up here; its target, state and the count of boosts
    // are kept in Global (accelerateTimes, missionVOForspdBonusLevelAchieved,
    // spdBonusLevelMissionVerified, acceleratedTimes), where the in-run display reads them.
    static std::optional<ChosenMission> missionVOForspdBonusLevel;

    static constexpr double NO_SPEED_TARGET = 666666;

    // Arms every tracker for a new run (after the mission progress lock is set).
    static void setMissions();
    // The speed check, after the run's speed is stored.
    static void checkSpeed(double speed);
    // The distance checks, after the distance and elapsedTime are stored: timed distance,
    // distance, survival.
    static void checkDistance(double distance);
    // The speed-bar check of the in-run display's frame update.
    static void checkSpeedBarLevels();
    // A hurt breaks the row: shows "0/" + the row mission's total.
    static void monstersRowBroken();

private:
    static void checkTimedDistance(double distance);
    static void checkStretch(double distance);
    static void checkSurvival();
};

}  // namespace varnholt
