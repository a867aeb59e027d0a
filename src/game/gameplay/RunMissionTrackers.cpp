/*
 * Follows the chosen missions that are judged during a run: kills in a row, survival, speed, timed
 * distance, stretch distance and speed-bar boosts. setMissions must come first: it copies each
 * mission through RunLinks, clears the run's counters and shows the first progress texts. The
 * check methods then compare live values with the copied targets, update the texts and report
 * completion through RunLinks. An Achieved flag means the mission was already done when
 * setMissions ran, while a Verified flag means it was settled during this run; either one stops
 * further checks. Some counters live in GameplayMain and Global.
 */
#include "game/gameplay/RunMissionTrackers.h"

#include <cmath>

#include "game/Global.h"
#include "game/gameplay/RunLinks.h"
#include "game/management/GameplayMain.h"

namespace varnholt {

namespace {

// A number as the progress texts show it: whole numbers without a fraction.
std::string num(double v) {
    // The finite test comes first because infinity equals its own truncation and can't be cast to
    // an integer.
    if (std::isfinite(v) && v == std::trunc(v)) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    // std::to_string gives six decimals: 2.5 becomes "2.500000" and is cut back to "2.5". A value
    // such as 3.0000001 prints as "3.000000", is cut to "3." and then loses the point.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The first name wins; the second is asked for only when the first finds nothing. At most one
// mission of each pair is therefore followed in a run.
std::optional<ChosenMission> lookUp(const char* first, const char* second) {
    if (!RunLinks::getMissionInChosen) return std::nullopt;
    if (auto m = RunLinks::getMissionInChosen(first)) return m;
    return RunLinks::getMissionInChosen(second);
}

void display(const ChosenMission& m, const std::string& text) {
    RunLinks::call(RunLinks::missionProgressDisplay, m.title, text);
}

void askClip(const ChosenMission& m) { RunLinks::call(RunLinks::setMissionProgressClip, m.title); }

// lookUp doesn't tell which of its two names matched, so both are reported and the results are
// ignored.
void complete(const char* first, const char* second) {
    RunLinks::completeMission(first);
    RunLinks::completeMission(second);
}

}  // namespace

std::optional<ChosenMission> RunMissionTrackers::missionVOForMonstersRow;
bool RunMissionTrackers::missionVOForMonstersRowAchieved = false;
std::optional<ChosenMission> RunMissionTrackers::missionVOForSurvival;
bool RunMissionTrackers::missionVOForSurvivalAchieved = false;
// True only while the chosen survival mission is measured in seconds and was not achieved before
// the run; checkSurvival does nothing otherwise.
bool RunMissionTrackers::timedSurvival = false;
double RunMissionTrackers::survivalTime = 0;
bool RunMissionTrackers::survivalVerified = false;
std::optional<ChosenMission> RunMissionTrackers::speedMission;
bool RunMissionTrackers::speedAchieved = false;
bool RunMissionTrackers::speedVerified = false;
double RunMissionTrackers::speedTarget = NO_SPEED_TARGET;
std::optional<ChosenMission> RunMissionTrackers::timedDistanceMission;
bool RunMissionTrackers::timedDistanceAchieved = false;
bool RunMissionTrackers::timedDistanceVerified = false;
int RunMissionTrackers::timedDistanceLevel = 0;
// In seconds, compared with GameplayMain::elapsedTime. It has a meaning only when
// timedDistanceLevel is above 0.
double RunMissionTrackers::timedDistanceLimit = 0;
double RunMissionTrackers::timedDistanceTarget = 0;
std::optional<ChosenMission> RunMissionTrackers::distanceMission;
bool RunMissionTrackers::distanceAchieved = false;
bool RunMissionTrackers::distanceVerified = false;
double RunMissionTrackers::distanceTarget = 0;
// Whole metres since GameplayMain::previousDistance, not since the start of the run.
int RunMissionTrackers::currentStretch = 0;
std::optional<ChosenMission> RunMissionTrackers::missionVOForspdBonusLevel;

// The clips are reset before any tracker asks for its own, so the order matters. Each block clears
// its run state even when no mission is found, or a flag from the last run would carry over.
void RunMissionTrackers::setMissions() {
    RunLinks::call(RunLinks::resetMissionsProgressClips);

    missionVOForMonstersRow = lookUp("monsters_q1_g2", "monsters_q2_5");
    missionVOForMonstersRowAchieved = missionVOForMonstersRow && missionVOForMonstersRow->achieved;
    if (missionVOForMonstersRow && !missionVOForMonstersRowAchieved) {
        askClip(*missionVOForMonstersRow);
        display(*missionVOForMonstersRow,
                num(missionVOForMonstersRow->advancement) + "/" + num(missionVOForMonstersRow->total));
    }

    missionVOForSurvival = lookUp("survival_q1", "survival_q2");
    missionVOForSurvivalAchieved = missionVOForSurvival && missionVOForSurvival->achieved;
    timedSurvival = false;
    if (missionVOForSurvival) {
        survivalTime = missionVOForSurvival->total;
        if (!missionVOForSurvivalAchieved) {
            const std::string& t = missionVOForSurvival->title;
            // These two count kills made without diving (the monsters' deaths do).
            if (t != "survival_q1_2" && t != "survival_q2_4") {
                timedSurvival = true;
                survivalVerified = false;
                // Survival is measured from the last dash, so 0 lets the count begin at elapsed
                // time 0 rather than at a dash of the previous run.
                GameplayMain::lastDashedTime = 0;
                askClip(*missionVOForSurvival);
                display(*missionVOForSurvival, "0/" + num(survivalTime) + " sec");
            }
        }
    }

    // Set back before the lookup, so that a run without a speed mission doesn't keep the last
    // run's target.
    speedTarget = NO_SPEED_TARGET;
    speedVerified = false;
    speedMission = lookUp("speed_q1", "speed_q2");
    speedAchieved = speedMission && speedMission->achieved;
    if (speedMission) speedTarget = speedMission->total;

    timedDistanceVerified = false;
    timedDistanceMission = lookUp("timed_distance_q1", "timed_distance_q2");
    timedDistanceAchieved = timedDistanceMission && timedDistanceMission->achieved;
    // Without a mission these three keep their old values, which checkTimedDistance never reads
    // because it returns first. At level 0 there is no countdown, hence no clip.
    if (timedDistanceMission) {
        timedDistanceLevel = timedDistanceMission->difficulty;
        timedDistanceLimit = timedDistanceMission->maxToGet;
        timedDistanceTarget = timedDistanceMission->total;
        if (!timedDistanceAchieved && timedDistanceLevel > 0) askClip(*timedDistanceMission);
    }

    distanceVerified = false;
    GameplayMain::previousDistance = 0;
    currentStretch = 0;
    distanceMission = lookUp("distance_q1", "distance_q2");
    distanceAchieved = distanceMission && distanceMission->achieved;
    if (distanceMission) {
        distanceTarget = distanceMission->total;
        if (!distanceAchieved) {
            askClip(*distanceMission);
            display(*distanceMission, "0 / " + num(distanceTarget) + " m");
        }
    }

    Global::spdBonusLevelMissionVerified = false;
    Global::acceleratedTimes = 0;
    missionVOForspdBonusLevel = lookUp("speed_bonus_level_q1", "speed_bonus_level_q2");
    Global::missionVOForspdBonusLevelAchieved = missionVOForspdBonusLevel && missionVOForspdBonusLevel->achieved;
    if (missionVOForspdBonusLevel) {
        // accelerateTimes is the target and acceleratedTimes the count so far; the names differ by
        // one letter. The total is cut to a whole number.
        Global::accelerateTimes = static_cast<int>(missionVOForspdBonusLevel->total);
        if (!Global::missionVOForspdBonusLevelAchieved) {
            askClip(*missionVOForspdBonusLevel);
            // The mission counts boosts of the bar: its first text is 0 of that many.
            display(*missionVOForspdBonusLevel, "0 / " + num(Global::accelerateTimes));
        }
    }
}

void RunMissionTrackers::checkSpeed(double speed) {
    if (!speedMission || speedAchieved || speedVerified || speed < speedTarget) return;
    complete("speed_q1", "speed_q2");
    speedVerified = true;
}

// Survival depends on time rather than distance, but it is checked here too, so its text and
// completion advance only when a distance is reported.
void RunMissionTrackers::checkDistance(double distance) {
    checkTimedDistance(distance);
    checkStretch(distance);
    checkSurvival();
}

void RunMissionTrackers::checkTimedDistance(double v) {
    if (!timedDistanceMission || timedDistanceAchieved || timedDistanceVerified) return;
    if (timedDistanceLevel > 0) {
        const double elapsed = GameplayMain::elapsedTime;
        display(*timedDistanceMission, num(std::trunc(timedDistanceLimit - elapsed)) + " sec");
        // With a limit of 30 and a target of 1000, 12.4 seconds shows "17 sec". At 30 seconds and
        // 990 metres the mission is lost, and the Verified flag blocks it for the rest of the run.
        // Reaching 1000 in the same update as the limit skips this branch and still completes.
        if (v < timedDistanceTarget && elapsed >= timedDistanceLimit) {
            display(*timedDistanceMission, "0 sec");
            RunLinks::call(RunLinks::hideMissionProgress, timedDistanceMission->title);
            timedDistanceVerified = true;
            return;
        }
    }
    if (v >= timedDistanceTarget) {
        complete("timed_distance_q1", "timed_distance_q2");
        timedDistanceVerified = true;
    }
}

void RunMissionTrackers::checkStretch(double v) {
    if (!distanceMission || distanceAchieved || distanceVerified) return;
    // At 1530.8 metres with previousDistance 1000 the stretch is 530. If the target is 500, the
    // text first reads 530/500, and the second display below brings it back to 500/500.
    currentStretch = static_cast<int>(v - GameplayMain::previousDistance);
    display(*distanceMission, num(currentStretch) + "/" + num(distanceTarget) + " m");
    if (currentStretch < distanceTarget) return;
    display(*distanceMission, num(distanceTarget) + "/" + num(distanceTarget) + " m");
    complete("distance_q1", "distance_q2");
    distanceVerified = true;
}

void RunMissionTrackers::checkSurvival() {
    if (!missionVOForSurvival || missionVOForSurvivalAchieved || survivalVerified || !timedSurvival) return;
    // Elapsed 75.9 with the last dash at 15.2 gives 60.7, cut to 60, which meets a target of 60.
    const double survived = std::trunc(GameplayMain::elapsedTime - GameplayMain::lastDashedTime);
    display(*missionVOForSurvival, num(survived) + "/" + num(survivalTime) + " sec");
    if (survived < survivalTime) return;
    display(*missionVOForSurvival, num(survivalTime) + "/" + num(survivalTime) + " sec");
    // Full titles are used instead of the group names, so the two kill-counting missions that
    // setMissions excludes are not reported here. A new survival title has to be considered in
    // both places.
    for (const char* title : {"survival_q1_1", "survival_q1_3", "survival_q2_5"}) RunLinks::completeMission(title);
    survivalVerified = true;
}

void RunMissionTrackers::checkSpeedBarLevels() {
    if (!missionVOForspdBonusLevel || Global::missionVOForspdBonusLevelAchieved || Global::spdBonusLevelMissionVerified)
        return;
    if (Global::acceleratedTimes < Global::accelerateTimes) return;
    complete("speed_bonus_level_q1", "speed_bonus_level_q2");
    Global::spdBonusLevelMissionVerified = true;
}

// Changes only the text shown; the copied mission and its stored advancement stay as they are.
void RunMissionTrackers::monstersRowBroken() {
    if (!missionVOForMonstersRow || missionVOForMonstersRowAchieved) return;
    display(*missionVOForMonstersRow, "0/" + num(missionVOForMonstersRow->total));
}

}  // namespace varnholt
