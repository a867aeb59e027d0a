/*
 * Feeds the run's mission trackers with made-up times, distances and speeds and reads the outcome
 * from the recorded calls. Missions are put into `chosen` first, then `arm()` installs the lookup
 * and has the trackers read it; after that `at()` and `checkSpeed()` move the run along. A
 * completion shows up as a "mission:" entry and a display update as a "progress:" entry. Falls and
 * dives are imitated by writing the static `previousDistance` and `lastDashedTime`.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/gameplay/RunFixture.h"
#include "game/gameplay/RunMissionTrackers.h"

namespace varnholt {
namespace {

struct Trackers : test::RunFixture {
    std::map<std::string, ChosenMission> chosen;

    // Replaces the group's whole entry, so `advancement` or `achieved` must be set after this call
    // and before `arm()`.
    void choose(const std::string& group, const std::string& title, double total, double maxToGet = 0,
                int difficulty = 0) {
        ChosenMission m;
        m.title = title;
        m.total = total;
        m.maxToGet = maxToGet;
        m.difficulty = difficulty;
        chosen[group] = m;
    }
    void arm() {
        // A group that was not chosen gives an empty optional, which is how the trackers learn
        // that there is nothing to follow.
        RunLinks::getMissionInChosen = [this](const std::string& name) -> std::optional<ChosenMission> {
            auto it = chosen.find(name);
            if (it == chosen.end()) return std::nullopt;
            return it->second;
        };
        RunMissionTrackers::setMissions();
    }
    // The distance setter's order: elapsed time, then the checks.
    void at(double seconds, double metres) {
        // The distance's setter refreshes elapsedTime from the run clock: the time comes after.
        GameplayMain::distance = metres;
        GameplayMain::elapsedTime = seconds;
        RunMissionTrackers::checkDistance(metres);
    }
};

// Each case goes through three rounds: just short of the goal, on it, and beyond it. Goals are
// inclusive, as 224.9 fails and 225 completes. The first timed distance has a 40 second limit and
// is met at 39; the second has `maxToGet` 0 and still completes at 900 seconds.
TEST_F(Trackers, EachTrackerCompletesItsMissionOnceAtItsCondition) {
    struct Case {
        const char* group;
        const char* title;
        double total, maxToGet;
        int difficulty;
        // Progress (seconds, metres, speed) that does not complete, then progress that does.
        double t0, d0, s0, t1, d1, s1;
        const char* completes;
    } cases[] = {
        {"speed_q1", "speed_q1_2", 225, 0, 0, 0, 0, 224.9, 0, 0, 225, "mission:speed_q1"},
        {"timed_distance_q1", "timed_distance_q1_1", 1000, 40, 1, 38, 990, 0, 39, 1000, 0, "mission:timed_distance_q1"},
        {"timed_distance_q1", "timed_distance_q1_0", 500, 0, 0, 300, 499, 0, 900, 500, 0, "mission:timed_distance_q1"},
        {"distance_q2", "distance_q2_3", 1000, 0, 0, 10, 999, 0, 11, 1000, 0, "mission:distance_q2"},
        {"survival_q1", "survival_q1_1", 25, 0, 0, 24, 100, 0, 25, 120, 0, "mission:survival_q1_1"},
    };
    for (const Case& c : cases) {
        chosen.clear();
        calls.clear();
        choose(c.group, c.title, c.total, c.maxToGet, c.difficulty);
        arm();
        at(c.t0, c.d0);
        RunMissionTrackers::checkSpeed(c.s0);
        EXPECT_EQ(count(c.completes), 0) << c.title;
        at(c.t1, c.d1);
        RunMissionTrackers::checkSpeed(c.s1);
        EXPECT_EQ(count(c.completes), 1) << c.title;
        at(c.t1 + 1, c.d1 + 10);
        RunMissionTrackers::checkSpeed(c.s1 + 10);
        EXPECT_EQ(count(c.completes), 1) << c.title << ": once";
    }
}

// With a limit of 40 seconds, 12 seconds in leaves 28. At 40 the "0 sec" text appears twice, and
// the full 1000 m reached at 41 no longer counts.
TEST_F(Trackers, ATimedDistanceRunsOutAndIsDoneForTheRun) {
    choose("timed_distance_q1", "timed_distance_q1_1", 1000, 40, 1);
    arm();
    at(12, 300);
    EXPECT_EQ(count("progress:timed_distance_q1_1:28 sec"), 1);
    at(40, 900);
    EXPECT_EQ(count("progress:timed_distance_q1_1:0 sec"), 2) << "the time left, then the end";
    at(41, 1000);
    EXPECT_EQ(count("mission:timed_distance_q1"), 0);
}

TEST_F(Trackers, AFallRestartsTheStretchAndADiveTheSurvivalCount) {
    choose("distance_q1", "distance_q1_1", 1000);
    choose("survival_q1", "survival_q1_1", 25);
    arm();
    EXPECT_EQ(count("progress:distance_q1_1:0 / 1000 m"), 1);
    EXPECT_EQ(count("progress:survival_q1_1:0/25 sec"), 1);
    at(5, 800);
    // The stretch is measured from here: 1700 - 800 is only 900 m although the run is well past
    // 1000, and 1800 completes it.
    GameplayMain::previousDistance = 800;  // a fall
    at(10, 1700);
    EXPECT_EQ(count("mission:distance_q1"), 0);
    // Survival is counted from the last dive, so 34 seconds gives 24 and 35 gives the 25 required.
    GameplayMain::lastDashedTime = 10;  // a dive
    at(34, 1799);
    EXPECT_EQ(count("mission:survival_q1_1"), 0);
    at(35, 1800);
    EXPECT_EQ(count("mission:distance_q1"), 1);
    EXPECT_EQ(count("mission:survival_q1_1"), 1);
}

// This survival title is not a timed one, so 100 seconds against a total of 10 completes nothing.
// The row of kills starts from the stored advancement, shown as 3/8, and a hurt puts it back to
// 0/8.
TEST_F(Trackers, SurvivalMissionsThatCountKillsShowNoTimeAndAHurtBreaksTheRow) {
    choose("survival_q1", "survival_q1_2", 10);
    choose("monsters_q2_5", "monsters_q2_5", 8);
    chosen["monsters_q2_5"].advancement = 3;
    arm();
    EXPECT_FALSE(RunMissionTrackers::timedSurvival);
    EXPECT_EQ(count("progress:monsters_q2_5:3/8"), 1);
    at(100, 100);
    EXPECT_EQ(count("mission:survival_q1_1"), 0);
    RunMissionTrackers::monstersRowBroken();
    EXPECT_EQ(count("progress:monsters_q2_5:0/8"), 1);
}

TEST_F(Trackers, AnAchievedOrMissingMissionTracksNothing) {
    choose("speed_q2", "speed_q2_1", 100);
    chosen["speed_q2"].achieved = true;
    arm();
    RunMissionTrackers::checkSpeed(1000);
    at(100, 50000);
    // Searching backwards from position 0 can match only at the start, so the result is 0 exactly
    // for calls beginning with "mission:".
    for (const auto& call : calls) EXPECT_NE(call.rfind("mission:", 0), 0u) << call;
    // An achieved mission still leaves its total as the speed target; only a missing one gives the
    // NO_SPEED_TARGET marker.
    EXPECT_EQ(RunMissionTrackers::speedTarget, 100);
    chosen.clear();
    arm();
    EXPECT_EQ(RunMissionTrackers::speedTarget, RunMissionTrackers::NO_SPEED_TARGET);
}

}  // namespace
}  // namespace varnholt
