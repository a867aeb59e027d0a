/*
 * Checks how the level's event monitor turns distance into doors, bosses, friction and clock
 * readings. Tests set the static `globalSpeed`, run frames and read back the monitor's
 * `currentTime` together with the shared counters in `LevelEventMonitor`, `GameplayMain` and
 * `Global::gameStats`. A speed of 100 is one metre a frame, so the expected frame numbers can be
 * worked out by hand. `lastFloor` and `lastKilledBoss` choose between a boss and a plain zone
 * change and belong before the run is started, since the first pending mark is taken from them at
 * the start.
 */
#include "game/gameplay/LevelEventMonitor.h"

#include <gtest/gtest.h>

#include "game/gameplay/levels/Level.h"
#include "game/gameplay/spawning/TimelineSpawner.h"
#include "game/management/StatsTable.h"
#include "game/support/RunPartsFixture.h"

namespace varnholt::test {
namespace {

// Eleven marks in ascending order. The pending mark is the entry at index `lastFloor`: 0 gives 500
// and 3 gives 2250.
const std::vector<std::int32_t> STORY_MARKS = {500, 1000, 1500, 2250, 3500, 5250, 7500, 10000, 13500, 17500, 25000};

std::vector<LevelEvent> doors(const std::vector<std::int32_t>& times) {
    std::vector<LevelEvent> out;
    for (auto t : times) out.emplace_back(t);
    return out;
}

struct MonitorTest : RunPartsFixture {
    std::unique_ptr<GameplayMain> main;
    vh::Ref<LevelEventMonitor> monitor;
    // The monitor receives this vector by address, so it has to stay alive and keep its contents
    // while a monitor is running on it.
    std::vector<LevelEvent> markers;
    std::vector<std::string> bus;
    // Ids of the bus listeners, kept because their lambdas capture this fixture and have to be
    // removed before it goes.
    std::vector<vh::ListenerId> heard;

    void SetUp() override {
        RunPartsFixture::SetUp();
        main = std::make_unique<GameplayMain>();
        fm->setCurrentMode("playing");
        for (const char* name : {"bgStopScroll", "stopLevel"})
            heard.push_back(EvntMed::inst().addEventListener(name, [this, name](vh::Event&) { bus.push_back(name); }));
    }
    void TearDown() override {
        // A test may finish without a monitor or with one it already destroyed. The monitor goes
        // before the base fixture takes down what it runs on.
        if (monitor) monitor->destroy();
        monitor.reset();
        RunPartsFixture::TearDown();
        main.reset();
        for (auto id : heard) EvntMed::inst().removeListener(id);
    }
    void start(std::vector<std::int32_t> times, std::int32_t total = 25000) {
        markers = doors(times);
        monitor = vh::make<LevelEventMonitor>();
        monitor->start(&markers, total);
    }
    // Frames until the predicate holds (at most `limit`); the number of frames run.
    template <class P>
    int runUntil(P done, int limit = 100000) {
        // Counting starts at 1 and the predicate is tested after the frame, so the result is the
        // number of the frame that made it true. Reaching the limit gives -1; callers that ignore
        // the result rely on their later expectations to notice.
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (done()) return f;
        }
        return -1;
    }
};

// A story marker fires once the distance is past it, not on reaching it: after 500 frames
// `currentTime` is exactly 500 and no door has counted, and frame 501 brings 501.
TEST_F(MonitorTest, FirstStoryMarkFiresInTheFrameWhoseAdvanceReaches501) {
    start(STORY_MARKS);
    GameplayMain::globalSpeed = 100;  // 1 m a frame, no knight so no drain
    EXPECT_EQ(GameplayMain::nextDoorHeight, 500);
    frames(500);
    EXPECT_EQ(LevelEventMonitor::numDoors, 0);
    EXPECT_DOUBLE_EQ(monitor->currentTime, 500);
    frames(1);
    EXPECT_EQ(LevelEventMonitor::numDoors, 1);
    // The distance shown is the one before the frame's advance.
    EXPECT_DOUBLE_EQ(GameplayMain::distance, 500);
    // No boss beaten yet: the floor's boss comes, the monitor stands still.
    EXPECT_FALSE(monitor->running());
    EXPECT_TRUE(GameplayMain::inBoss);
    EXPECT_EQ(bus, std::vector<std::string>{"bgStopScroll"});
    EXPECT_EQ(Global::gameStats->lastFloor, 1);
    // With the monitor halted, 200 more frames leave the distance at 501, and they give the boss
    // time to be made.
    frames(200);
    EXPECT_DOUBLE_EQ(monitor->currentTime, 501);
    ASSERT_FALSE(FakeMonster::made().empty());
    EXPECT_EQ(FakeMonster::made().back()->kind, "Boss9");
}

// Frame 200 stands at exactly 600, so nothing fires. Frame 201 reaches 603, which is past 601 too,
// yet only the two markers at 600 go; the one at 601 waits for frame 202. Markers are thus handled
// one height at a time per frame.
TEST_F(MonitorTest, EqualMarkersFireInOneFrameALaterOneInTheNext) {
    Global::gameStats->lastKilledBoss = 11;  // every floor passes as a zone change
    start({600, 600, 601, 900});
    GameplayMain::globalSpeed = 300;  // 3 m a frame: 603 m after frame 201
    frames(200);
    EXPECT_EQ(LevelEventMonitor::numDoors, 0);
    frames(1);
    EXPECT_EQ(LevelEventMonitor::numDoors, 2);
    frames(1);
    EXPECT_EQ(LevelEventMonitor::numDoors, 3);
    // The door of a zone change is still first in the list when the next height is taken.
    EXPECT_EQ(GameplayMain::nextDoorHeight, 601);
    EXPECT_TRUE(monitor->running());
    EXPECT_EQ(services.count("incrementMission ceilings_q2 1"), 3);
}

// With boss 3 beaten, doors 1 to 3 count as zone changes and door 4 is the first to bring a boss.
// The pending mark stays at 2250 all the way there, because the stored floor already stands at 3.
TEST_F(MonitorTest, DoorsPassedAsZoneChangesUntilTheFirstUnbeatenBoss) {
    Global::gameStats->lastFloor = 3;
    Global::gameStats->lastKilledBoss = 3;
    start(STORY_MARKS);
    EXPECT_EQ(GameplayMain::nextDoorHeight, 2250);
    GameplayMain::globalSpeed = 10000;  // 100 m a frame
    runUntil([] { return LevelEventMonitor::numDoors == 3; });
    EXPECT_EQ(GameplayMain::nextDoorHeight, 2250);
    EXPECT_TRUE(monitor->running());
    EXPECT_FALSE(GameplayMain::inBoss);

    runUntil([] { return LevelEventMonitor::numDoors == 4; });
    EXPECT_FALSE(monitor->running());
    EXPECT_TRUE(GameplayMain::inBoss);
    EXPECT_EQ(Global::gameStats->lastFloor, 4);
    const StatsTable::DropRow* row = StatsTable::bonusForFloor(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(main->spawnBonusArr.size(), row->size());

    // The boss's death, some frames later: the monitor resumes and the next mark shows.
    send(LevelEventMonitor::E_FT_UPDATE_RESUME);
    // Resuming and changing zone are separate steps, and the expectations hold after both: the
    // monitor runs again and the mark moves from 2250 to 3500.
    LevelEventMonitor::changeZone();
    EXPECT_TRUE(monitor->running());
    EXPECT_EQ(GameplayMain::nextDoorHeight, 3500);
}

TEST_F(MonitorTest, StoredFloorOutsideTheMarkersMeansNoMarkPending) {
    // Valid indexes run from 0 to 10, so 11 is the first value past the end, 40 is far beyond it
    // and -3 lies below it.
    for (int stored : {11, 40, -3}) {
        Global::gameStats->lastFloor = stored;
        start(STORY_MARKS);
        EXPECT_EQ(GameplayMain::nextDoorHeight, -1) << stored;
        monitor->destroy();
    }
}

// The floor still counts and is stored, but a dead knight gets no boss and no mission progress,
// and the monitor keeps running.
TEST_F(MonitorTest, MarkPassedWhileTheKnightIsDeadOnlyCountsTheFloor) {
    FakeKnight knight;
    knight.dead = true;
    start(STORY_MARKS);
    GameplayMain::globalSpeed = 10000;
    runUntil([] { return LevelEventMonitor::numDoors == 1; });
    EXPECT_TRUE(monitor->running());
    EXPECT_FALSE(GameplayMain::inBoss);
    EXPECT_EQ(Global::gameStats->lastFloor, 1);
    EXPECT_FALSE(services.called("incrementMission ceilings_q2 1"));
}

// The look-ahead is 200 * 1.1 = 220 m, so the mark at 10000 fires at 9780, which takes 4890 frames
// at 2 m each.
TEST_F(MonitorTest, EndlessMarkFiresSpeedTimes1Point1Early) {
    Global::infiniteMode = true;
    start({});
    EXPECT_EQ(GameplayMain::nextDoorHeight, 10000);
    GameplayMain::globalSpeed = 200;  // 2 m a frame
    const int frame = runUntil([] { return LevelEventMonitor::numDoors == 1; });
    EXPECT_DOUBLE_EQ(monitor->currentTime, 9780);
    EXPECT_EQ(frame, 4890);
    EXPECT_EQ(GameplayMain::nextDoorHeight, 20000);
    EXPECT_EQ(Global::gameStats->lastFloor, 1);
    EXPECT_TRUE(monitor->running());
}

TEST_F(MonitorTest, EndlessMarksGrowInSpacing) {
    Global::infiniteMode = true;
    start({});
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 11; ++i) {
        // Putting the distance right on the mark is enough here: at speed 0 an endless mark fires
        // on equality, unlike a story marker. Each recorded height is the mark after the one just
        // fired, so the gaps go from 10000 to 15000, 20000 and then 25000.
        monitor->currentTime = monitor->nextEndlessMark();  // speed 0: no look-ahead
        frames(1);
        seen.push_back(GameplayMain::nextDoorHeight);
    }
    const std::vector<std::int32_t> expected = {20000,  30000,  40000,  50000,  60000, 75000,
                                                90000,  110000, 135000, 160000, 185000};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(LevelEventMonitor::numDoors, 11);
}

TEST_F(MonitorTest, RunClockGivesMillisecondsAndTheLockedTimeText) {
    start(STORY_MARKS);
    frames(3);
    EXPECT_EQ(LevelEventMonitor::gameplayTime(), 0);  // the clock waits for the launch
    LevelEventMonitor::isInMainGameplay = true;
    frames(1);
    // Forty-five frames make a second, so one frame is 22.2 ms, read as 22. The 44 frames that
    // follow bring the clock to exactly 1000.
    EXPECT_EQ(LevelEventMonitor::gameplayTime(), 22);
    frames(44);
    EXPECT_EQ(LevelEventMonitor::gameplayTime(), 1000);
    EXPECT_FALSE(services.called("hudTimeLeft t10"));
    services.locked = true;
    frames(45);
    EXPECT_TRUE(services.called("hudTimeLeft t20"));
    // A pause holds the clock.
    fm->setCurrentMode("paused");
    frames(10);
    EXPECT_EQ(LevelEventMonitor::gameplayTime(), 2000);
}

// Friction is the share of the speed lost in a frame, so 1000 becomes 1000 - 1000 * oil. It rises
// with the floor, by 1.3 at floor 4, and endless mode uses 1.75 even at floor 0.
TEST_F(MonitorTest, OilDrainsTheSpeedOnlyWhileTheKnightIsInTheGame) {
    FakeKnight knight;
    Global::gameStats->lastKilledBoss = 11;
    start(STORY_MARKS);
    const double oil = StatsTable::oil[0].val;
    EXPECT_DOUBLE_EQ(monitor->friction(), oil);
    EXPECT_DOUBLE_EQ(LevelEventMonitor::frictionFor(4), oil * 1.3);
    GameplayMain::globalSpeed = 1000;
    frames(1);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 1000);
    knight.inGame = true;
    frames(1);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 1000 - 1000 * oil);

    Global::infiniteMode = true;
    EXPECT_DOUBLE_EQ(LevelEventMonitor::frictionFor(0), oil * 1.75);
}

// The two holds end differently: a zone change lifts the one set by the rocket, while the potion's
// survives a zone change and ends with `exitPower`.
TEST_F(MonitorTest, FloorRocketAndPotionHoldTheDrain) {
    FakeKnight knight;
    knight.inGame = true;
    start(STORY_MARKS);
    LevelEventMonitor::numDoors = 4;
    const double normal = LevelEventMonitor::frictionFor(4);
    GameplayMain::globalSpeed = 500;
    LevelEventMonitor::enterJetPackCut();
    frames(5);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 500);
    LevelEventMonitor::changeZone();
    EXPECT_DOUBLE_EQ(monitor->friction(), normal);

    LevelEventMonitor::enterPower();
    LevelEventMonitor::changeZone();
    EXPECT_DOUBLE_EQ(monitor->friction(), 0);
    LevelEventMonitor::exitPower();
    EXPECT_DOUBLE_EQ(monitor->friction(), normal);

    // A run that ends during a potion leaves the next run the normal friction.
    LevelEventMonitor::enterPower();
    monitor->destroy();
    start(STORY_MARKS);
    // The expected value is the first floor's plain oil, without the 1.3 that applied at floor 4
    // before the restart.
    EXPECT_DOUBLE_EQ(monitor->friction(), StatsTable::oil[0].val);
    LevelEventMonitor::changeZone();
    EXPECT_GT(monitor->friction(), 0);
}

// Twenty frames of 5 m reach 100, and the distance then stays there however many frames pass.
// `finishedWave` fires the door at once, without a frame. Two more frames are needed for the
// marker at 105: the first lands on it, the second passes it.
TEST_F(MonitorTest, MarkerWaitingForTheWaveHoldsTheDistanceUntilFinishedWave) {
    markers = {LevelEvent(100, std::string(LevelEvent::DOOR), -1, true), LevelEvent(105)};
    Global::gameStats->lastKilledBoss = 11;
    monitor = vh::make<LevelEventMonitor>();
    monitor->start(&markers, 1000);
    GameplayMain::globalSpeed = 500;  // 5 m a frame
    frames(21);
    EXPECT_DOUBLE_EQ(monitor->currentTime, 100);
    EXPECT_FALSE(monitor->progressing());
    frames(10);
    EXPECT_DOUBLE_EQ(monitor->currentTime, 100);
    EXPECT_EQ(LevelEventMonitor::numDoors, 0);
    send("finishedWave");
    EXPECT_EQ(LevelEventMonitor::numDoors, 1);
    frames(2);
    EXPECT_EQ(LevelEventMonitor::numDoors, 2);
}

}  // namespace
}  // namespace varnholt::test
