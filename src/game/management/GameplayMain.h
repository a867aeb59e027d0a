#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/spawning/SVO.h"
#include "game/management/SetterValue.h"
#include "game/management/StatsTable.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Ref.h"

namespace vh {
class DisplayObjectContainer;
}

namespace varnholt {

class BonusSpawner;
class DelayedTask;
class ExtendedCam;
class Lava;
class Level;
class LevelEventMonitor;
class LevelSprite;
class RunKnight;
class RunServices;
class TimelineSpawner;

// The run controller: the hub of one run. It owns the run state, which is also the frame
// scheduler's mode and so decides what runs each frame; it starts a run (level, collision
// grid, progression monitor, the two timeline spawners, knight, lava, in-run display, launch
// meter, bonus timers, mission trackers, music), reacts to the run's bus events, owns the
// climbing speed and the distance with their side effects, hands the run's totals to the
// front controller at its end and tears the run down.
//
// Everything is static but for the one instance, made once at start-up, which holds the bus
// listeners, the queued drops and the started-spawning flag. The statics keep their last
// values between runs until the next newSession resets them.
//
// What the run asks of the screens, the missions and the in-run display goes through the
// installed RunServices; the knight is made through knightMaker. Game thread only.
class GameplayMain : public vh::EventDispatcher {
public:
    static constexpr const char* GS_INTERFACE = "interface";
    static constexpr const char* GS_PLAYING = "playing";
    static constexpr const char* GS_PAUSED = "paused";
    static constexpr const char* GS_OUT = "out";

    // Frames of "playing" from the run's set-up to "beginLaunching".
    static constexpr int LAUNCH_DELAY_FRAMES = 20;
    // Frames of "generic" from the knight's final death to the hand-over of the totals.
    static constexpr int END_OF_RUN_FRAMES = 15;
    // Frames the bomb-combo pop-up stays up after a bomb.
    static constexpr int COMBO_POPUP_FRAMES = 80;
    // Highest floor stored as `lastFloor`.
    static constexpr int MAX_STORED_FLOOR = 10;
    // Endless distance that wins achievement "6", in metres.
    static constexpr double ENDLESS_ACHIEVEMENT_DISTANCE = 65000;
    // Bomb kills in one chain that win achievement "2".
    static constexpr int COMBO_ACHIEVEMENT = 15;
    // Floor waves 1 to LAST_FLOOR_WAVE exist.
    static constexpr int LAST_FLOOR_WAVE = 11;

    // The run state: "interface", "playing", "paused" or "out". Writing it sets the
    // scheduler's mode first.
    static const std::string& gameState();
    static void setGameState(const std::string& state);

    // The knight's climbing speed: 10 before the first run, 0 at each run start. Writing it
    // holds it at 0 or above, shows it and runs the speed-mission check.
    static SetterValue globalSpeed;
    // Metres climbed this run, written every frame by the progression monitor. Writing it
    // refreshes elapsedTime, shows it with nextDoorHeight, and runs the distance checks.
    static SetterValue distance;
    // Monsters killed by the current bomb. Writing v adds v to the speed and shows it.
    static SetterValue combo2;

    // Whole seconds of main-gameplay time.
    static double elapsedTime;
    // elapsedTime at the knight's last dive.
    static double lastDashedTime;
    // The distance at the knight's last fall.
    static int previousDistance;
    // Distance of the next floor mark; -1 when none is pending.
    static int nextDoorHeight;
    // Gold picked up from gold bags this run.
    static int goldGiven;
    // A floor wave has been made and its boss has not died.
    static bool inBoss;
    // Drop flags: the next monster the knight kills drops the pickup of the first flag set.
    static bool spawnAPotion;
    static bool spawnAHorn;
    static bool spawnGold;
    static bool spawnBomb;
    static bool inRelivePanel;
    static bool inLotteryPanel;
    // False while the application is in the background (sound plays nothing then).
    static bool viewActivated;
    static int curPlayDistanceReward;
    // The pace the progression monitor works out for the lava each frame; nothing moves by it.
    static double lavaSpeed;

    static vh::Ref<ExtendedCam> camera;
    static vh::Ref<BonusSpawner> bonusSpawner;
    static vh::Ref<Level> currentLevel;
    static vh::Ref<LevelSprite> levelContent;
    // The filler spawner (on stepsThreatening) and the wave spawner (on steps).
    static vh::Ref<TimelineSpawner> spawner;
    static vh::Ref<TimelineSpawner> spawner2;
    static vh::Ref<Lava> lava;

    // The level classes: index 0 the story tower, 1 the endless level.
    using LevelMaker = std::function<vh::Ref<Level>()>;
    static std::vector<LevelMaker> levels;
    // Makes the knight of a run (the knight's class fills it); empty: a run without a knight.
    static std::function<vh::Ref<RunKnight>()> knightMaker;

    static GameplayMain* instance;

    // Installs what the run calls of the rest of the game; null restores the silent default.
    // The services must outlive their use.
    static void setServices(RunServices* services);
    static RunServices& services();

    // Once at start-up, by the application shell. The camera goes to the bottom of `root`,
    // by default the shell's display (or the stage).
    explicit GameplayMain(vh::DisplayObjectContainer* root = nullptr);
    ~GameplayMain() override;
    GameplayMain(const GameplayMain&) = delete;
    GameplayMain& operator=(const GameplayMain&) = delete;

    // Drops queued for the next monster the knight kills outside a floor wave.
    std::vector<StatsTable::Drop> spawnBonusArr;

    // The operations of the shell and the front controller; virtual so that tests of the
    // menus can stand in for the run. The run's own parts reach them through `instance`.
    // Starts a run.
    virtual void newSession(vh::Event* event = nullptr);
    // Tears the run down; does nothing on a run already cleared.
    virtual void clearGameplay();
    // Pause and resume: state "paused" or "playing", game objects, sound effects and input.
    virtual void pauseGameplay(vh::Event* event = nullptr);
    virtual void resumeGameplay(vh::Event* event = nullptr);

    // "launchChar": the launch meter's tap has fired the knight.
    void launch(vh::Event& event);
    // The run is over; acts once per run.
    static void mainDied();
    // A new run: its end may be reported again (newSession; fixtures that start runs of their own).
    static void resetRunEnd() { diedThisRun_ = false; }
    // `lastKilledBoss` of the player record + 1.
    static void recordKilledBoss();
    // Story: the monitor's distance over the level's length (not capped); endless: 1.4.
    static double levelPercent();

    // Floor wave n (1 to 11): queues the floor's drops, marks the boss up and starts a new
    // independent spawner on the wave. Any other n is refused with a line on stderr.
    static void spawnSpecialWave(std::int32_t n);
    // Queues the drops and marks the boss up; returns the wave's list (empty for an unknown n).
    static std::vector<SVO> currentSpecialEnemyToSpawn(std::int32_t n);

    // The run's progression monitor (null between runs).
    static LevelEventMonitor* monitor();

private:
    void onBeginMainGameplay(vh::Event& e);
    void onChangeMode(vh::Event& e);
    void onPauseGame(vh::Event& e);
    void onResumeGame(vh::Event& e);
    void onEnterFloorCutscene(vh::Event& e);
    void onExitFloorCutscene(vh::Event& e);
    void onSpawnSpecialFinish(vh::Event& e);
    void onSpawnSpecialFinishMissions(vh::Event& e);
    void onSpawnBonus(vh::Event& e);
    void onBomb(vh::Event& e);
    void onDeactivate(vh::Event& e);
    void onActivate(vh::Event& e);

    static void setGlobalSpeed(double value);
    static void setDistance(double value);
    static void setCombo2(double value);
    void endOfRun();
    static void cancelDelays();
    static void restartSpawners(std::int32_t start);

    static std::string gameState_;
    static vh::Ref<LevelEventMonitor> monitor_;
    static vh::Ref<DelayedTask> dtLaunch_;
    static vh::Ref<DelayedTask> dtInput_;
    static vh::Ref<DelayedTask> dtCombo_;
    static int lastSong_;
    static bool diedThisRun_;

    bool startedSpawning_ = false;
    vh::DisplayObjectContainer* stageListened_ = nullptr;
};

}  // namespace varnholt
