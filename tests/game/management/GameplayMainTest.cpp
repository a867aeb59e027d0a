/*
 * Drives a run through its whole life on the session fixture: start, launch, main gameplay, death,
 * clearing and trips to the background. A test usually starts a session, sends bus events or
 * writes the game's static state, steps frames by an exact count, then checks that state, the bus
 * log and the calls the fixture's services recorded. Much of the state is static and shared, so
 * tests seed leftovers on purpose to prove that a new session replaces them. Two tests swap in the
 * real services to check the totals handed to the front controller.
 */
#include "game/management/GameplayMain.h"

#include <gtest/gtest.h>

#include "game/management/FPI.h"
#include "game/management/GameRunServices.h"

#include "game/SeekerEvent.h"
#include "game/SoundManager.h"
#include "game/StringProxyEvent.h"
#include "game/connectivity/SettingsParam.h"
#include "game/gameplay/levels/Level.h"
#include "game/gameplay/spawning/BonusSpawner.h"
#include "game/gameplay/spawning/TimelineSpawner.h"
#include "game/objects/Lava.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "game/support/RunSessionFixture.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"

namespace varnholt::test {
namespace {

using GameplayMainTest = RunSessionFixture;

// The four writes before newSession act as leftovers of an earlier run. The killed boss count is
// the one that must survive, because runStarted reports it as 2.
TEST_F(GameplayMainTest, NewSessionSetsUpTheRunAndLaunchesTwentyPlayingFramesLater) {
    GameplayMain::inBoss = true;
    main->spawnBonusArr.push_back({"objects.bomb", 1});
    SpawnedMonster::numDangerous = 3;
    Global::gameStats->lastKilledBoss = 2;
    Global::gameStats->bonusSpawns = {{"gold", 3000, 3000, 0}, {"goodies", 500, 9000, 0}};
    main->newSession();

    EXPECT_EQ(GameplayMain::gameState(), "playing");
    EXPECT_EQ(fm->currentMode(), "playing");
    EXPECT_FALSE(GameplayMain::inBoss);
    EXPECT_TRUE(main->spawnBonusArr.empty());
    EXPECT_EQ(SpawnedMonster::numDangerous, 0);
    EXPECT_TRUE(Global::inGameplay);
    EXPECT_FALSE(Global::gameplayCleared);
    ASSERT_TRUE(knight);
    EXPECT_EQ(knight->starts, 1);
    EXPECT_EQ(knight->parent(), GameplayMain::levelContent->gameLayer.get());
    EXPECT_DOUBLE_EQ(GameplayMain::levelContent->y(), -100);
    ASSERT_TRUE(GameplayMain::lava);
    EXPECT_DOUBLE_EQ(GameplayMain::lava->y(), 800);
    // Lava has to be the last child of the level content, at index numChildren() - 1, so nothing
    // added during setup may come after it. The cast gives both sides the same pointer type.
    EXPECT_EQ(GameplayMain::levelContent->getChildAt(GameplayMain::levelContent->numChildren() - 1).get(),
              static_cast<vh::DisplayObject*>(GameplayMain::lava.get()));
    EXPECT_EQ(GameplayMain::nextDoorHeight, 500);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 0);
    EXPECT_TRUE(PlayerInterface::isActive);
    EXPECT_TRUE(services.called("runStarted 2"));
    EXPECT_TRUE(services.called("showLauncher"));
    EXPECT_TRUE(services.called("setProgressLocked false"));
    // The timers' periods are set; none runs before the main gameplay.
    EXPECT_EQ(Global::gameStats->bonusSpawns[0].maxDelay, 1950);
    // The record came in with a delay and maximum of 3000. Both must be 1950 after the start, so
    // the stored periods are recomputed rather than reused.
    EXPECT_DOUBLE_EQ(Global::gameStats->bonusSpawns[0].delay, 1950);
    EXPECT_DOUBLE_EQ(Global::gameStats->bonusSpawns[0].randomFactor, 2);
    EXPECT_EQ(Global::gameStats->bonusSpawns[1].maxDelay, StatsTable::goodiesSpawn[0]);
    EXPECT_FALSE(BonusSpawner::canSpawnReally);
    EXPECT_EQ(bus, std::vector<std::string>{"initializeGameplay"});

    // Paused frames do not count towards the launch. 10 playing frames, 30 paused and 9 playing
    // make 19, so the bus still holds one event; the next playing frame is the 20th and sends
    // beginLaunching.
    frames(10);
    fm->setCurrentMode("paused");
    frames(30);
    fm->setCurrentMode("playing");
    frames(9);
    EXPECT_EQ(bus.size(), 1u);
    frames(1);
    EXPECT_EQ(bus.back(), "beginLaunching");
}

// Follows the order a run needs: launchChar flags the main gameplay and answers with
// launchMainChar, and beginMainGameplay then creates and starts both spawners and allows bonus
// spawning.
TEST_F(GameplayMainTest, LaunchThenMainGameplayStartsClockSpawnersAndTimers) {
    main->newSession();
    send("launchChar");
    EXPECT_TRUE(LevelEventMonitor::isInMainGameplay);
    EXPECT_EQ(bus.back(), "launchMainChar");
    send("beginMainGameplay");
    ASSERT_TRUE(GameplayMain::spawner && GameplayMain::spawner2);
    EXPECT_TRUE(GameplayMain::spawner->isFillerSpawner);
    EXPECT_TRUE(GameplayMain::spawner->running());
    EXPECT_TRUE(GameplayMain::spawner2->running());
    EXPECT_TRUE(BonusSpawner::canSpawnReally);
    // Seven frames are just enough for both spawners to deliver their first monster.
    frames(7);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"basicLv1", "flyingLv1"}));

    // A cut-scene stops both; its end restarts them only once the wave monsters are gone.
    send("enterFloorCutscene");
    EXPECT_FALSE(GameplayMain::spawner->running());
    EXPECT_FALSE(BonusSpawner::canSpawnReally);
    send("exitFloorCutscene");
    // The two monsters spawned above still count as dangerous, so this first end of the cut-scene
    // restarts nothing.
    EXPECT_FALSE(GameplayMain::spawner->running());
    // Zeroing the counter stands in for killing the wave. The same event then restarts the
    // spawner, with its bulk time set to -20.
    SpawnedMonster::numDangerous = 0;
    send("exitFloorCutscene");
    EXPECT_TRUE(GameplayMain::spawner->running());
    EXPECT_EQ(GameplayMain::spawner->totalTimeInBulk, -20);
    EXPECT_TRUE(BonusSpawner::canSpawnReally);
}

// With no spawner started yet there is nothing to resume, so the end of the cut-scene takes the
// other branch and starts the main gameplay itself.
TEST_F(GameplayMainTest, CutsceneEndBeforeAnySpawningBeginsTheMainGameplay) {
    main->newSession();
    send("exitFloorCutscene");
    EXPECT_EQ(bus.back(), "beginMainGameplay");
    EXPECT_TRUE(GameplayMain::spawner2->started());
}

// After a special wave the second spawner resumes at a bulk time of +20, unlike the -20 the filler
// spawner gets after a cut-scene.
TEST_F(GameplayMainTest, SpecialWaveEndRestartsAtTwentyAndResetsTheHornMissions) {
    main->newSession();
    send("beginMainGameplay");
    send("spawnSpecialFinish");
    EXPECT_EQ(GameplayMain::spawner2->totalTimeInBulk, 20);
    for (const char* key : {"horn_q1_1", "horn_q2_4_0", "horn_q2_4_1", "horn_q2_4_2"})
        EXPECT_TRUE(services.called(std::string("resetMission ") + key)) << key;
}

// These members are assigned like plain fields, but the assignment has effects: it clamps,
// refreshes the display and may report an achievement.
TEST_F(GameplayMainTest, SettersClampComboAndShowTheirValues) {
    GameplayMain::globalSpeed = -5;
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 0);
    // The clamp is at the bottom: -5 becomes 0, while 1000 is kept as it is.
    GameplayMain::globalSpeed = 1000;
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 1000);

    GameplayMain::globalSpeed = 0;
    // Assigning a combo also adds its value to the speed: 1 + 2 + ... + 8 = 36 from a speed of 0.
    for (int kill = 1; kill <= 8; ++kill) GameplayMain::combo2 = kill;
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 36);
    for (int kill = 1; kill <= 8; ++kill) EXPECT_TRUE(services.called("refreshCombo " + std::to_string(kill)));
    EXPECT_FALSE(services.called("achievement 2"));
    // Going straight from 8 to 15 is enough for the achievement, so the steps between need not be
    // visited.
    GameplayMain::combo2 = 15;
    EXPECT_EQ(services.count("achievement 2"), 1);

    Global::infiniteMode = true;
    // One unit below the threshold proves that 65000 itself is the first distance to count.
    GameplayMain::distance = 64999;
    EXPECT_FALSE(services.called("achievement 6"));
    GameplayMain::distance = 65000;
    EXPECT_TRUE(services.called("achievement 6"));
    EXPECT_DOUBLE_EQ(GameplayMain::levelPercent(), 1.4);
}

// The percent is the monitor's time over 25000 and is not capped at 1: 30000 / 25000 = 1.2.
TEST_F(GameplayMainTest, LevelPercentFollowsTheStoryDistance) {
    main->newSession();
    EXPECT_DOUBLE_EQ(GameplayMain::levelPercent(), 0);
    GameplayMain::monitor()->currentTime = 25000;
    EXPECT_DOUBLE_EQ(GameplayMain::levelPercent(), 1);
    GameplayMain::monitor()->currentTime = 30000;
    EXPECT_DOUBLE_EQ(GameplayMain::levelPercent(), 1.2);
}

// The second mainDied must neither restart the wait nor queue another hand-over. The failure
// screen comes on frame 15, not 14, even though the run is paused.
TEST_F(GameplayMainTest, EndOfRunHandsTheTotalsOverFifteenGenericFramesAfterTheDeathOnce) {
    main->newSession();
    GameplayMain::distance = 234.5;
    GameplayMain::goldGiven = 300;
    main->pauseGameplay();  // the relive offer paused the run: generic frames still count
    GameplayMain::mainDied();
    GameplayMain::mainDied();
    EXPECT_FALSE(PlayerInterface::isActive);
    EXPECT_TRUE(services.called("hideHud"));
    frames(14);
    EXPECT_FALSE(services.called("showFailure"));
    frames(1);
    EXPECT_EQ(services.count("showFailure"), 1);
    // 234.5 rounds up to 235, and the bag gold is added to the rounded distance: 235 + 300 = 535.
    // Both gold missions receive that sum.
    EXPECT_EQ(services.totals.distThisRun, 235);
    EXPECT_EQ(services.totals.totalCashThisRun, 535);
    EXPECT_TRUE(services.called("incrementMission gold_q1 535"));
    EXPECT_TRUE(services.called("incrementMission gold_q2 535"));
    EXPECT_EQ(GameplayMain::gameState(), "paused");
    frames(30);
    EXPECT_EQ(services.count("showFailure"), 1);
}

// The real front controller: a run's start clears the totals the last run left.
TEST_F(GameplayMainTest, ARunStartClearsTheFrontControllersRunTotals) {
    // The recording services would not touch the FPI totals, so the real ones are put in before
    // the start and taken out again before the checks.
    GameplayMain::setServices(&GameRunServices::instance());
    FPI::totalCashThisRun = 900;
    FPI::killScore = 12;
    FPI::loots.assign(2, vh::StoreValue(1.0));
    FPI::prevKilledBossNum = 0;
    Global::gameStats->lastKilledBoss = 3;
    main->newSession();
    GameplayMain::setServices(&services);
    EXPECT_EQ(FPI::totalCashThisRun, 0);
    EXPECT_EQ(FPI::killScore, 0);
    EXPECT_TRUE(FPI::loots.empty());
    EXPECT_EQ(FPI::prevKilledBossNum, 3);
}

// The real hand-over: the front controller's totals of a run that ends at 234.5 m with 300
// gold picked up from bags, the record's 1000 gold before it.
TEST_F(GameplayMainTest, TheFrontControllerGetsTheRoundedDistanceAndTheDistancePlusBagGold) {
    GameplayMain::setServices(&GameRunServices::instance());
    main->newSession();
    Global::gameStats->setCash(1000);
    // The -1 values can't be mistaken for a result, so a total that was never written fails its
    // check. They are set after newSession because a run's start clears totals.
    FPI::distThisRun = FPI::totalCashThisRun = FPI::goldAfterDist = -1;
    FPI::goldGiven = 7;
    GameplayMain::distance = 234.5;
    GameplayMain::goldGiven = 300;
    main->pauseGameplay();
    GameplayMain::mainDied();
    frames(15);
    GameplayMain::setServices(&services);
    EXPECT_EQ(FPI::distThisRun, 235);
    EXPECT_EQ(FPI::goldDistThisRound, 235);
    EXPECT_EQ(FPI::totalCashThisRun, 535);
    EXPECT_EQ(FPI::goldBefore, 1000);
    // This figure leaves the bag gold out: 1000 + 235 = 1235, while the run's total above is 235 +
    // 300 = 535.
    EXPECT_EQ(FPI::goldAfterDist, 1235);
    EXPECT_EQ(FPI::goldGiven, 0);
}

// The floor is stored within mainDied, with no frame needed. 12 doors give 10, replacing the older
// 4.
TEST_F(GameplayMainTest, StoredFloorIsCappedAtTen) {
    main->newSession();
    LevelEventMonitor::numDoors = 12;
    Global::gameStats->lastFloor = 4;
    GameplayMain::mainDied();
    EXPECT_EQ(Global::gameStats->lastFloor, 10);
}

TEST_F(GameplayMainTest, AKilledBossIsCountedAndItsFeaturesGrantedAtOnce) {
    GameplayMain::recordKilledBoss();
    EXPECT_EQ(Global::gameStats->lastKilledBoss, 1);
    // The first boss brings the gold timer.
    ASSERT_EQ(Global::gameStats->bonusSpawns.size(), 1u);
    EXPECT_EQ(Global::gameStats->bonusSpawns[0].id, "gold");
}

// Starting one below the limit, the first call reaches it and the second must leave it unchanged.
TEST_F(GameplayMainTest, TheKilledBossCountStopsAtTheLastFloorBoss) {
    Global::gameStats->lastKilledBoss = GameplayMain::LAST_FLOOR_WAVE - 1;
    GameplayMain::recordKilledBoss();
    GameplayMain::recordKilledBoss();
    EXPECT_EQ(Global::gameStats->lastKilledBoss, GameplayMain::LAST_FLOOR_WAVE);
}

// The second call has to be harmless because the spawners and the monitor are already gone after
// the first.
TEST_F(GameplayMainTest, ClearingTwiceClearsOnce) {
    main->newSession();
    main->clearGameplay();
    main->clearGameplay();
    EXPECT_EQ(services.count("emptyProjectilePools"), 1);
    EXPECT_EQ(services.count("hideCombo"), 1);
    EXPECT_FALSE(Global::inGameplay);
    EXPECT_TRUE(Global::gameplayCleared);
    EXPECT_FALSE(GameplayMain::spawner);
    EXPECT_FALSE(GameplayMain::monitor());
    // No task of the run is left to fire.
    frames(30);
    // beginLaunching was due 20 playing frames after the start. Its absence after 30 shows that
    // clearing cancelled the pending task.
    EXPECT_EQ(bus, std::vector<std::string>{"initializeGameplay"});
}

// Before the knight is in the game no pause screen opens; the state goes to "out" and returns to
// "playing" by itself.
TEST_F(GameplayMainTest, BackgroundDuringTheLaunchPausesInOutAndIgnoresTheFirstFrameBack) {
    main->newSession();
    deactivate();
    EXPECT_EQ(GameplayMain::gameState(), "out");
    EXPECT_FALSE(GameplayMain::viewActivated);
    activate();
    EXPECT_EQ(GameplayMain::gameState(), "playing");
    // Input stays off until one frame has passed after the return.
    EXPECT_FALSE(PlayerInterface::isActive);
    frames(1);
    EXPECT_TRUE(PlayerInterface::isActive);
}

TEST_F(GameplayMainTest, BackgroundWithTheKnightInTheGameOpensThePauseScreenOnce) {
    main->newSession();
    knight->inGame = true;
    deactivate();
    EXPECT_EQ(services.count("displayPausePanel"), 1);
    // The recorded pause screen does nothing, so the test makes the call itself. Without it the
    // run would not be paused when the view comes back.
    main->pauseGameplay();  // the pause screen sends "pauseGame"
    activate();
    EXPECT_EQ(GameplayMain::gameState(), "paused");
    // Leaving again while already paused must not open a second screen, so the count stays at 1.
    deactivate();
    EXPECT_EQ(services.count("displayPausePanel"), 1);
}

// The flag is static and outlives the run that set it. newSession has to clear it, and the next
// trip to the background must then open the pause screen as usual.
TEST_F(GameplayMainTest, ARunLeftBeforeItsReliveOfferShowedLeavesNoOfferToTheNext) {
    // The knight died and its offer was still to come when the run was left.
    GameplayMain::inRelivePanel = true;
    main->newSession();
    knight->inGame = true;
    EXPECT_FALSE(GameplayMain::inRelivePanel);
    deactivate();
    EXPECT_EQ(services.count("displayPausePanel"), 1);
}

TEST_F(GameplayMainTest, BonusIdsRaiseTheirDropFlags) {
    // The flags are static, so they are lowered first; a value left by another test would spoil
    // the checks.
    GameplayMain::spawnAHorn = GameplayMain::spawnGold = GameplayMain::spawnBomb = GameplayMain::spawnAPotion = false;
    for (const char* id : {"nothing", "goodies"}) {
        SeekerEvent e("spawnBonus", std::string(id));
        EvntMed::inst().dispatchEvent(e);
    }
    EXPECT_FALSE(GameplayMain::spawnAHorn || GameplayMain::spawnGold || GameplayMain::spawnBomb || GameplayMain::spawnAPotion);
    SeekerEvent horn("spawnBonus", std::string("cor"));
    EvntMed::inst().dispatchEvent(horn);
    EXPECT_TRUE(GameplayMain::spawnAHorn);
    EXPECT_FALSE(GameplayMain::spawnGold);
}

// The combo drops to 0 at once, but its display stays at the knight's position for 80 frames.
TEST_F(GameplayMainTest, BombShowsTheComboAtTheKnightForEightyFrames) {
    main->newSession();
    knight->setX(300);
    knight->setY(200);
    GameplayMain::combo2 = 4;
    send("bomb");
    EXPECT_DOUBLE_EQ(GameplayMain::combo2, 0);
    EXPECT_TRUE(services.called("showCombo"));
    EXPECT_TRUE(services.called("hudSetComboPos 300 200"));
    frames(79);
    send("bomb");  // a second bomb restarts the wait
    // By now 158 frames have passed since the first bomb but 79 since the second, so the display
    // is still up. One more frame completes the second bomb's 80.
    frames(79);
    EXPECT_FALSE(services.called("hideCombo"));
    frames(1);
    EXPECT_EQ(services.count("hideCombo"), 1);
}

// The event must move both the game state and the frame manager's mode, which would otherwise
// disagree.
TEST_F(GameplayMainTest, ChangeModeSetsTheState) {
    StringProxyEvent e("changeMode", "interface");
    EvntMed::inst().dispatchEvent(e);
    EXPECT_EQ(GameplayMain::gameState(), "interface");
    EXPECT_EQ(fm->currentMode(), "interface");
}

// The choice of track has to survive clearGameplay, or each run would start with the same one.
TEST_F(GameplayMainTest, RunMusicAlternatesFromLevel1Calm) {
    std::vector<std::string> played;
    for (int run = 0; run < 3; ++run) {
        main->newSession();
        played.push_back(music());
        main->clearGameplay();
    }
    EXPECT_EQ(played, (std::vector<std::string>{"level1Calm", "level2Calm", "level1Calm"}));
}

TEST_F(GameplayMainTest, FloorWavesPlaceTheirBossesAndQueueTheFloorDrops) {
    main->newSession();
    // Requests one wave, lets 46 frames pass for its boss to arrive, checks that exactly one
    // monster was made and returns it.
    auto bossOf = [&](int n) {
        const int before = FakeMonster::total();
        GameplayMain::spawnSpecialWave(n);
        frames(46);
        EXPECT_EQ(FakeMonster::total(), before + 1) << n;
        return FakeMonster::made().back();
    };
    EXPECT_DOUBLE_EQ(bossOf(2)->x(), 360);
    EXPECT_DOUBLE_EQ(bossOf(3)->x(), 360);
    FakeMonster* wall = bossOf(7);
    // The boss enters from either side: 742 and -22 both lie 382 away from the 360 used by waves 2
    // and 3.
    EXPECT_TRUE(wall->x() == 742 || wall->x() == -22);
    EXPECT_GE(wall->y(), 355);
    EXPECT_LE(wall->y(), 475);
    EXPECT_EQ(bossOf(8)->vY, 0);  // the teleporting boss does not jump

    GameplayMain::spawnSpecialWave(11);
    // Wave 11 leaves the drop queue empty, so the size check after wave 1 counts that wave's row
    // alone.
    EXPECT_TRUE(main->spawnBonusArr.empty());
    EXPECT_TRUE(GameplayMain::inBoss);
    GameplayMain::spawnSpecialWave(1);
    const StatsTable::DropRow* row = StatsTable::bonusForFloor(1);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(main->spawnBonusArr.size(), row->size());
    EXPECT_EQ(main->spawnBonusArr[0].spawnClassName, (*row)[0].spawnClassName);

    // Two requests in a row: two spawners, two bosses.
    const int before = FakeMonster::total();
    GameplayMain::spawnSpecialWave(1);
    GameplayMain::spawnSpecialWave(1);
    frames(46);
    // No frame had run since waves 11 and 1 were requested when the count was taken, so their
    // bosses arrive here with the two new ones: 1 + 1 + 2 = 4.
    EXPECT_EQ(FakeMonster::total(), before + 4);  // with the waves 11 and 1 above

    ::testing::internal::CaptureStderr();
    // An unknown wave is reported on stderr rather than stopping the game.
    GameplayMain::spawnSpecialWave(12);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no floor wave 12"), std::string::npos);
}

}  // namespace
}  // namespace varnholt::test
