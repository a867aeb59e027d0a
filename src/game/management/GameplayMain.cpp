/*
 * Carries a run from set-up to teardown, with most of its steps linked by bus events and delayed
 * tasks. newSession builds the level and its helpers and schedules the launch; launch sends the
 * knight off, and the first floor cutscene to end starts the spawners. Speed, distance and combo
 * are values whose assignment runs a setter here, which stores the number and then informs the
 * display and the missions. mainDied schedules endOfRun, which hands over the totals, and
 * clearGameplay later releases what the run built. The run state is shared with the frame
 * scheduler, so changing it also changes which tasks advance.
 */
#include "game/management/GameplayMain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/SeekerEvent.h"
#include "game/SoundManager.h"
#include "game/StringProxyEvent.h"
#include "game/Varnholt.h"
#include "game/collisionEngine/CollisionsManager.h"
#include "game/display/advanced/ExtendedCam.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/controllable/RunKnight.h"
#include "game/gameplay/levels/Level.h"
#include "game/gameplay/spawning/BonusSpawner.h"
#include "game/gameplay/spawning/IndependentSpawner.h"
#include "game/gameplay/spawning/SpawnedMonster.h"
#include "game/gameplay/spawning/TimelineSpawner.h"
#include "game/management/FPI.h"
#include "game/management/RunServices.h"
#include "game/objects/Lava.h"
#include "game/particles/ParticleHandle.h"
#include "game/platformerBasics/CoreClip.h"
#include "game/platformerBasics/PlayerInterface.h"
#include "game/utils/SystemUtil.h"
#include "game/visual/LevelSprite.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"

namespace varnholt {

namespace {


// The collision channels of the game, in their order.
constexpr const char* CHANNELS[] = {"enemAttackCol", "weak", "attackCol", "hitChannel"};

// The collision grid of a run, in units of the level, and its cells.
constexpr double GRID_WIDTH = 1000;
constexpr double GRID_HEIGHT = 900;
constexpr int CELL_SIZE = 80;
constexpr double LEVEL_Y = -100;
// The lava pace's starting values by mode.
constexpr double STORY_LAVA_SPEED = 6;
constexpr double ENDLESS_LAVA_SPEED = 20;
// Endless progress as the spawners see it.
constexpr double ENDLESS_LEVEL_PERCENT = 1.4;

// The run-start periods of the bonus timers, in frames, and their random factors.
constexpr int GOLD_PERIOD = 1950;
constexpr double GOLD_FACTOR = 2;
constexpr int BOMBS_PERIOD = 2025;
constexpr double BONUS_FACTOR = 1.5;

const char* HORN_MISSIONS[] = {"horn_q1_1", "horn_q2_4_0", "horn_q2_4_1", "horn_q2_4_2"};

// Stands in until real services are installed, and again after setServices(nullptr), so services()
// has an object to return at any time and its callers need no null check.
RunServices silentServices;
RunServices* installedServices = &silentServices;

bool endless() { return Global::infiniteMode; }

void send(const char* name) { EvntMed::inst().dispatchEvent(EventCache::event(name)); }

// The lists of the floor waves: one description each, bringing the floor's boss.
std::vector<SVO> floorWave(std::int32_t n) {
    const std::string delay = "15-45";
    std::vector<SVO> wave;
    // A number without a case leaves the list empty, and that is how currentSpecialEnemyToSpawn
    // and spawnSpecialWave recognise a floor that has no wave. Floors 9 and 10 share one entry.
    switch (n) {
        case 1: wave.emplace_back(delay, SVO::Kinds{"Boss9"}, "120-600", SVO::AVER, SVO::ANGLE_LIGHT); break;
        case 2: wave.emplace_back(delay, SVO::Kinds{"Boss3"}, "360-360", SVO::AVER, SVO::ANGLE_LIGHT); break;
        case 3: wave.emplace_back(delay, SVO::Kinds("BossCiTou"), "360-360", SVO::AVER, SVO::ANGLE_LIGHT); break;
        case 4: wave.emplace_back(delay, SVO::Kinds{"Boss6"}, "120-600", "18-20", SVO::ANGLE_VERY_LIGHT); break;
        case 5: wave.emplace_back(delay, SVO::Kinds{"Boss7"}, SVO::CORNERS, "20-30", SVO::ANGLE_ALMOST_NULL); break;
        case 6: wave.emplace_back(delay, SVO::Kinds{"Boss2"}, "120-600", SVO::OVER, SVO::ANGLE_LIGHT); break;
        case 7:
            wave.emplace_back(delay, SVO::Kinds{"Boss4"}, SVO::SIDES, SVO::LOW, SVO::ANGLE_LIGHT, SVO::RANDOM, "", "355-475");
            break;
        // The boss of floor 8 teleports: its speed word is no speed (0) and its direction no
        // direction (the angle stays as drawn), as the table was always played.
        case 8: wave.emplace_back(delay, SVO::Kinds{"Boss8"}, "120-600", SVO::SIDES, SVO::ANGLE_LIGHT, "inwards"); break;
        case 9:
        case 10: wave.emplace_back(delay, SVO::Kinds{"Boss5"}, "120-600", "18-20", SVO::ANGLE_VERY_LIGHT); break;
        case 11:
            wave.emplace_back(delay, SVO::Kinds{"Boss10"}, "250-550", SVO::LOW, SVO::ANGLE_LIGHT, SVO::RANDOM, "", "480-580");
            break;
        default: break;
    }
    return wave;
}

}  // namespace

std::string GameplayMain::gameState_ = GS_INTERFACE;
// Assigning to one of these three calls the setter named beside it. The setters therefore write
// through store(), since a plain assignment inside them would call them again.
SetterValue GameplayMain::globalSpeed(10, &GameplayMain::setGlobalSpeed);
SetterValue GameplayMain::distance(0, &GameplayMain::setDistance);
SetterValue GameplayMain::combo2(0, &GameplayMain::setCombo2);
double GameplayMain::elapsedTime = 0;
double GameplayMain::lastDashedTime = 0;
int GameplayMain::previousDistance = 0;
int GameplayMain::nextDoorHeight = -1;
int GameplayMain::goldGiven = 0;
bool GameplayMain::inBoss = false;
bool GameplayMain::spawnAPotion = false;
bool GameplayMain::spawnAHorn = false;
bool GameplayMain::spawnGold = false;
bool GameplayMain::spawnBomb = false;
bool GameplayMain::inRelivePanel = false;
bool GameplayMain::inLotteryPanel = false;
bool GameplayMain::viewActivated = true;
int GameplayMain::curPlayDistanceReward = 0;
double GameplayMain::lavaSpeed = 0;
vh::Ref<ExtendedCam> GameplayMain::camera;
vh::Ref<BonusSpawner> GameplayMain::bonusSpawner;
vh::Ref<Level> GameplayMain::currentLevel;
vh::Ref<LevelSprite> GameplayMain::levelContent;
vh::Ref<TimelineSpawner> GameplayMain::spawner;
vh::Ref<TimelineSpawner> GameplayMain::spawner2;
vh::Ref<Lava> GameplayMain::lava;
std::vector<GameplayMain::LevelMaker> GameplayMain::levels = {
    [] { return Level::makeLevel(Level::STORY); },
    [] { return Level::makeLevel(Level::ENDLESS); },
};
std::function<vh::Ref<RunKnight>()> GameplayMain::knightMaker;
GameplayMain* GameplayMain::instance = nullptr;
vh::Ref<LevelEventMonitor> GameplayMain::monitor_;
vh::Ref<DelayedTask> GameplayMain::dtLaunch_;
vh::Ref<DelayedTask> GameplayMain::dtInput_;
vh::Ref<DelayedTask> GameplayMain::dtCombo_;
int GameplayMain::lastSong_ = 0;
bool GameplayMain::diedThisRun_ = false;

void GameplayMain::setServices(RunServices* services) { installedServices = services ? services : &silentServices; }

RunServices& GameplayMain::services() { return *installedServices; }

LevelEventMonitor* GameplayMain::monitor() { return monitor_.get(); }

const std::string& GameplayMain::gameState() { return gameState_; }

void GameplayMain::setGameState(const std::string& state) {
    // The scheduler the run's tasks register with (the game's, or a test's own).
    FrameMaster& scheduler = FrameTask::master ? *FrameTask::master : FrameMaster::instance();
    scheduler.setCurrentMode(state);
    gameState_ = state;
}

GameplayMain::GameplayMain(vh::DisplayObjectContainer* root) {
    instance = this;
    lastSong_ = 0;
    setGameState(GS_INTERFACE);
    auto& channels = CollisionsManager::collisionChannels;
    // The channel list is static and outlives this object, so a name is added only if it is
    // absent; making a second controller in the same process leaves no duplicates.
    for (const char* channel : CHANNELS)
        if (std::find(channels.begin(), channels.end(), channel) == channels.end()) channels.emplace_back(channel);

    EvntMed& bus = EvntMed::inst();
    bus.addEventListener(FrameMaster::CHANGE_MODE, this, &GameplayMain::onChangeMode);
    bus.addEventListener(BusEvents::PAUSE_GAME, this, &GameplayMain::onPauseGame);
    bus.addEventListener(BusEvents::RESUME_GAME, this, &GameplayMain::onResumeGame);
    bus.addEventListener(BusEvents::LAUNCH_CHAR, this, &GameplayMain::launch);
    bus.addEventListener(BusEvents::ENTER_FLOOR_CUTSCENE, this, &GameplayMain::onEnterFloorCutscene);
    bus.addEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &GameplayMain::onExitFloorCutscene);
    // Two handlers share this event: one restarts the spawners, the other resets the horn
    // missions.
    bus.addEventListener(BusEvents::SPAWN_SPECIAL_FINISH, this, &GameplayMain::onSpawnSpecialFinish);
    bus.addEventListener(BusEvents::SPAWN_SPECIAL_FINISH, this, &GameplayMain::onSpawnSpecialFinishMissions);
    bus.addEventListener(BusEvents::SPAWN_BONUS, this, &GameplayMain::onSpawnBonus);
    bus.addEventListener(BusEvents::BOMB, this, &GameplayMain::onBomb);
    if (Global::stg) {
        // The stage is remembered so that the destructor unregisters from the same one even if
        // Global::stg has changed by then. The pointer does not own the stage, which has to
        // outlive this object.
        stageListened_ = Global::stg;
        Global::stg->addEventListener(vh::DisplayEvents::DEACTIVATE, this, &GameplayMain::onDeactivate, 100);
        Global::stg->addEventListener(vh::DisplayEvents::ACTIVATE, this, &GameplayMain::onActivate, 100);
    }
    if (!root) root = Varnholt::instance();
    if (!root) root = Global::stg;
    camera = ExtendedCam::create(root);
    bonusSpawner = vh::make<BonusSpawner>();
    // The shared pointer points at the record's bonusSpawns member but shares ownership of the
    // whole record, so the list cannot dangle while the spawner holds it.
    if (Global::gameStats)
        BonusSpawner::setSpawnArray(std::shared_ptr<BonusSpawner::List>(Global::gameStats, &Global::gameStats->bonusSpawns));
}

GameplayMain::~GameplayMain() {
    EvntMed::inst().removeListenersOf(this);
    if (stageListened_) stageListened_->removeListenersOf(this);
    cancelDelays();
    // A controller that has been replaced by a newer one leaves the shared camera and bonus
    // spawner alone, because they now belong to its successor.
    if (instance == this) {
        instance = nullptr;
        bonusSpawner.reset();
        if (camera) {
            camera->destroy();
            camera.reset();
        }
    }
}

// --- a run ------------------------------------------------------------------------------

void GameplayMain::newSession(vh::Event*) {
    // Both clearGameplay and mainDied return at once while this flag is set, so it has to be
    // lowered before the new run can die or be torn down.
    Global::gameplayCleared = false;
    resetRunEnd();
    setGameState(GS_PLAYING);
    GameStats* record = Global::gameStats.get();

    const int index = endless() ? 1 : 0;
    if (static_cast<std::size_t>(index) < levels.size() && levels[static_cast<std::size_t>(index)])
        currentLevel = levels[static_cast<std::size_t>(index)]();
    else
        currentLevel = nullptr;
    // The steps below use currentLevel and its content without testing them, so a missing maker,
    // or one that returns null, is replaced by an empty level.
    if (!currentLevel) {
        std::fprintf(stderr, "run: no level %d to play; an empty level is used\n", index);
        currentLevel = Level::create<Level>();
    }
    levelContent = currentLevel->content;
    // Listeners can already reach the new level and its content at this point, but this run's
    // collision grid, monitor, spawners and knight do not exist yet.
    send(BusEvents::INITIALIZE_GAMEPLAY);
    if (camera) camera->registerEnvironement(levelContent, false, true);
    CollisionsManager::cellWidth = CELL_SIZE;
    CollisionsManager::cellHeight = CELL_SIZE;
    CollisionsManager::createGrid(levelContent.get(), GRID_WIDTH, GRID_HEIGHT);
    CoreClip::initCheck(Global::stg);

    // The boss count is reported here and again in endOfRun, so the front controller can tell what
    // the run added: 2 now and 3 at the end means one new boss. Without a record both are 0.
    services().runStarted(record ? record->lastKilledBoss : 0);
    services().resetChosenMissions();

    levelContent->setY(LEVEL_Y);
    SpawnedMonster::numDangerous = 0;
    LevelEventMonitor::isInMainGameplay = false;
    // A new run starts with no boss up and no drops queued from the last one, and with no
    // relive offer pending: a run left during the knight's death fall (restart or home from
    // the pause screen before the offer showed) would otherwise hand the next knight a flag
    // that makes it untouchable and keeps the background from pausing.
    inBoss = false;
    inRelivePanel = false;
    spawnBonusArr.clear();
    lavaSpeed = endless() ? ENDLESS_LAVA_SPEED : STORY_LAVA_SPEED;

    // A monitor may be left over if the last run was not cleared. The new one is given the address
    // of the level's own event list, so the level has to stay alive while the monitor uses it;
    // clearGameplay releases monitor_ before currentLevel.
    if (monitor_) monitor_->destroy();
    monitor_ = vh::make<LevelEventMonitor>();
    monitor_->start(&currentLevel->events, currentLevel->totalTime);

    if (spawner) spawner->destroy();
    if (spawner2) spawner2->destroy();
    // Both spawners are made here but receive their first step only in onBeginMainGameplay.
    spawner = vh::make<TimelineSpawner>();
    spawner->isFillerSpawner = true;
    elapsedTime = 0;
    spawner2 = vh::make<TimelineSpawner>();

    vh::Ref<RunKnight> knight = knightMaker ? knightMaker() : nullptr;
    if (knight && levelContent->gameLayer) levelContent->gameLayer->addChild(knight->knightDisplay().self());
    // The front controller's screen comes up now, while the in-run display stays hidden until
    // launch() turns it on.
    services().showHud();
    services().hudShow(false);
    if (knight) knight->startRun(Global::firstPlayerStats);

    if (levelContent->gameLayer) ParticleHandle::particleContainer = levelContent->gameLayer;
    services().hudReset();

    // This runs setGlobalSpeed, so the display that was just reset is also given the 0.
    globalSpeed = 0;

    lava = vh::make<Lava>();
    lava->setY(Lava::START_Y);
    // Unlike the listeners added in the constructor, this one belongs to a single run and is
    // removed by clearGameplay.
    EvntMed::inst().addEventListener(BusEvents::BEGIN_MAIN_GAMEPLAY, this, &GameplayMain::onBeginMainGameplay);

    distance = 0;
    // While this is false, the next floor cutscene to end counts as the first of the run and sends
    // BEGIN_MAIN_GAMEPLAY.
    startedSpawning_ = false;

    // The same slot also holds the end-of-run task made by mainDied, so disabling it keeps a
    // pending end of the last run from firing in this one.
    if (dtLaunch_) dtLaunch_->setEnabled(false);
    dtLaunch_ = DelayedTask::create([] { send(BusEvents::BEGIN_LAUNCHING); }, LAUNCH_DELAY_FRAMES, GS_PLAYING);

    // The constructor set this list too, but the player record may have been replaced since then,
    // so the spawner is pointed at the current one.
    if (record) BonusSpawner::setSpawnArray(std::shared_ptr<BonusSpawner::List>(Global::gameStats, &record->bonusSpawns));
    // Bonuses are held back until onBeginMainGameplay allows them, so the rates below are in place
    // before the first one can appear.
    BonusSpawner::setCanSpawn(false);
    BonusSpawner::setSpawnRate("gold", GOLD_PERIOD, GOLD_FACTOR);
    BonusSpawner::setSpawnRate("potion", StatsTable::potionSpawn[0], BONUS_FACTOR);
    BonusSpawner::setSpawnRate("cor", StatsTable::hornSpawn[0], BONUS_FACTOR);
    BonusSpawner::setSpawnRate("goodies", StatsTable::goodiesSpawn[0], BONUS_FACTOR);
    BonusSpawner::setSpawnRate("bombs", BOMBS_PERIOD, BONUS_FACTOR);

    PlayerInterface::enablePlayer();
    goldGiven = 0;
    services().showLauncher();

    // True only when the story is replayed after it has been finished. Mission progress is then
    // locked and the timer shown; an endless run, or one without a player record, is never locked.
    const bool locked = !endless() && record && record->finishedStory;
    services().setProgressLocked(locked);
    services().hudShowTimer(locked);
    services().setMissions();

    // Alternates the two calm tracks from run to run: lastSong_ goes 0, 1, 2, 1 and so on, which
    // makes level1Calm the first one after start-up.
    if (lastSong_ != 1) {
        SoundManager::addBGM("level1Calm");
        lastSong_ = 1;
    } else {
        SoundManager::addBGM("level2Calm");
        lastSong_ = 2;
    }

    levelContent->addChild(lava);
    lava->init();
    if (camera) camera->camShake(1, 1, 1);
    Global::inGameplay = true;
}

void GameplayMain::launch(vh::Event&) {
    // Set before the event goes out, so listeners to LAUNCH_MAIN_CHAR already see the main
    // gameplay as begun.
    LevelEventMonitor::isInMainGameplay = true;
    send(BusEvents::LAUNCH_MAIN_CHAR);
    services().hudShow(true);
    services().hudShowGameHud();
}

void GameplayMain::onBeginMainGameplay(vh::Event&) {
    Level* level = currentLevel.get();
    // front() is undefined on an empty vector, so a level without steps leaves the matching
    // spawner without a first step. The empty fallback level of newSession depends on this test.
    if (level && spawner && !level->stepsThreatening.empty()) spawner->init(level->stepsThreatening.front());
    if (level && spawner2 && !level->steps.empty()) spawner2->init(level->steps.front());
    startedSpawning_ = true;
    BonusSpawner::setCanSpawn(true);
}

// --- bus events -----------------------------------------------------------------------------

void GameplayMain::onChangeMode(vh::Event& e) {
    if (auto* change = dynamic_cast<StringProxyEvent*>(&e)) setGameState(change->str);
}

void GameplayMain::onPauseGame(vh::Event&) { pauseGameplay(); }


void GameplayMain::onResumeGame(vh::Event&) { resumeGameplay(); }

void GameplayMain::onEnterFloorCutscene(vh::Event&) {
    if (spawner) spawner->stopSpawning();
    if (spawner2) spawner2->stopSpawning();
    BonusSpawner::setCanSpawn(false);
}

void GameplayMain::restartSpawners(std::int32_t start) {
    if (spawner) spawner->resetSpawning(start);
    if (spawner2) spawner2->resetSpawning(start);
    BonusSpawner::setCanSpawn(true);
}

void GameplayMain::onExitFloorCutscene(vh::Event&) {
    // The event comes first because its handler gives the spawners the first steps that a restart
    // builds on. If dangerous monsters are still about, the restart is skipped and the spawners
    // wait for SPAWN_SPECIAL_FINISH, whose handler restarts them without that test.
    if (!startedSpawning_) send(BusEvents::BEGIN_MAIN_GAMEPLAY);
    if (SpawnedMonster::numDangerous <= 0) restartSpawners(-20);
}

void GameplayMain::onSpawnSpecialFinish(vh::Event&) { restartSpawners(20); }

void GameplayMain::onSpawnSpecialFinishMissions(vh::Event&) {
    for (const char* key : HORN_MISSIONS) services().resetMission(key);
}

void GameplayMain::onSpawnBonus(vh::Event& e) {
    auto* bonus = dynamic_cast<SeekerEvent*>(&e);
    // A different event type, or one carrying no string, gives null and is ignored. An id without
    // a branch below, such as "goodies", sets no flag.
    const std::string* id = bonus ? bonus->seek<std::string>() : nullptr;
    if (!id) return;
    if (*id == "potion")
        spawnAPotion = true;
    else if (*id == "cor")
        spawnAHorn = true;
    else if (*id == "gold")
        spawnGold = true;
    else if (*id == "bombs")
        spawnBomb = true;
}

void GameplayMain::onBomb(vh::Event&) {
    // Goes through setCombo2, which adds 0 to the speed and sets the shown count back to 0 before
    // the pop-up appears.
    combo2 = 0;
    services().showCombo();
    // The earlier hide task is dropped so that each bomb gets its full display time. With a second
    // bomb 50 frames after the first, the pop-up hides 130 frames after the first one rather than
    // 80.
    if (dtCombo_) dtCombo_->setEnabled(false);
    if (RunKnight* knight = RunKnight::current) {
        const vh::DisplayObject& body = knight->knightDisplay();
        services().hudSetComboPos(body.x(), body.y());
    }
    dtCombo_ = DelayedTask::create([] { services().hideCombo(); }, COMBO_POPUP_FRAMES);
}

// --- the setters -----------------------------------------------------------------------------

void GameplayMain::setGlobalSpeed(double value) {
    // A negative speed is held at 0. The store comes before the mission check because the
    // installed services read the speed back from this value.
    globalSpeed.store(std::max(0.0, value));
    services().hudSpeed(globalSpeed);
    services().checkSpeedMissions();
}

void GameplayMain::setDistance(double value) {
    // The elapsed time is refreshed only when the distance is written, so between two writes it
    // keeps the older reading.
    elapsedTime = LevelEventMonitor::gameplayTime() / 1000;
    distance.store(value);
    services().hudSetDistance(value, nextDoorHeight);
    // Past the threshold this call is repeated at each distance write, so the receiver has to
    // accept the same achievement many times.
    if (endless() && value >= ENDLESS_ACHIEVEMENT_DISTANCE) services().achievement("6");
    services().checkDistanceMissions();
}

void GameplayMain::setCombo2(double value) {
    combo2.store(value);
    // The whole count is added at each write, not just the increase, so a chain speeds the knight
    // up faster as it grows: writing 1, 2 and then 3 adds 6 in all. It goes through
    // setGlobalSpeed, so the display and the speed missions follow.
    globalSpeed += value;
    if (value >= COMBO_ACHIEVEMENT) services().achievement("2");
    services().refreshCombo(static_cast<int>(value));
}

double GameplayMain::levelPercent() {
    if (endless()) return ENDLESS_LEVEL_PERCENT;
    const LevelEventMonitor* m = monitor_.get();
    // Between runs there is no monitor, and a level of length 0 would divide by zero; both count
    // as no progress. At 300 of 1200 the result is 0.25.
    if (!m || m->totalTime <= 0) return 0;
    return m->currentTime / m->totalTime;
}

// --- pause, background ---------------------------------------------------------------------

void GameplayMain::pauseGameplay(vh::Event*) {
    // Pauses the sound effects but makes no call for the music, which has its own pair of calls;
    // onDeactivate pauses it separately when the application goes to the background.
    setGameState(GS_PAUSED);
    CoreClip::pauseAll();
    SoundManager::pauseAll();
    PlayerInterface::disablePlayer();
}

void GameplayMain::resumeGameplay(vh::Event*) {
    SoundManager::resumeAll();
    // Needed after a return from the background with the pause screen up: onDeactivate stopped the
    // music, and onActivate returns early while the knight is in play, so the sound comes back
    // only here.
    SoundManager::resumeBGM();
    setGameState(GS_PLAYING);
    CoreClip::resumeAll();
    PlayerInterface::enablePlayer();
}

namespace {
// A knight waiting on the relive offer does not count as in play, so going to the background then
// uses the automatic pause below instead of the pause screen.
bool knightInPlay() { return RunKnight::current && RunKnight::current->knightInGame() && !GameplayMain::inRelivePanel; }
}  // namespace

void GameplayMain::onDeactivate(vh::Event&) {
    viewActivated = false;
    SoundManager::pauseAll();
    SoundManager::pauseBGM();
    if (knightInPlay()) {
        // The pause screen opens once: a run already paused (the screen is up) stays as it is.
        if (gameState_ != GS_PAUSED) services().displayPausePanel();
    } else if (gameState_ == GS_PLAYING) {
        pauseGameplay();
        // Replaces the "paused" that pauseGameplay has just set. "out" marks a pause made by the
        // background switch, and it is the only state that onActivate resumes by itself; a pause
        // the player chose stays.
        setGameState(GS_OUT);
    }
}

void GameplayMain::onActivate(vh::Event&) {
    if (SystemUtil::IsIOS()) services().updatePhysicalPower();
    viewActivated = true;
    // The pause screen is up in this case, so the run and its sound wait for the player to resume.
    if (knightInPlay()) return;
    if (!inLotteryPanel) SoundManager::resumeBGM();
    SoundManager::resumeAll();
    if (gameState_ != GS_OUT) return;
    resumeGameplay();
    // resumeGameplay has just enabled input. It is switched off again until one "playing" frame
    // has passed, so input arriving at the moment of return does not reach the knight.
    PlayerInterface::disablePlayer();
    if (dtInput_) dtInput_->setEnabled(false);
    dtInput_ = DelayedTask::create([] { PlayerInterface::enablePlayer(); }, 1, GS_PLAYING);
}

// --- the end of a run ---------------------------------------------------------------------

void GameplayMain::mainDied() {
    // Later reports of the same death are ignored, and so is one that arrives after teardown;
    // otherwise the end of the run would be scheduled and counted twice.
    if (diedThisRun_ || Global::gameplayCleared) return;
    diedThisRun_ = true;
    // The stored floor never falls below its old value unless that was above the cap. With 7
    // stored, reaching 3 keeps 7, and reaching 12 stores 10.
    if (GameStats* record = Global::gameStats.get())
        record->lastFloor = std::min(std::max(LevelEventMonitor::numDoors, record->lastFloor), MAX_STORED_FLOOR);
    if (dtLaunch_) dtLaunch_->setEnabled(false);
    // This function is static, so the task looks the controller up when it fires and does nothing
    // if it is gone by then.
    dtLaunch_ = DelayedTask::create(
        [] {
            if (instance) instance->endOfRun();
        },
        END_OF_RUN_FRAMES, FrameMaster::GENERIC);
    PlayerInterface::disablePlayer();
    services().hideHud();
    services().resetMissionsProgressClips();
}

void GameplayMain::endOfRun() {
    // Clears the front controller's own goldGiven. The counter of the same name in this class is a
    // separate one and is still needed for the cash total below.
    services().clearGoldGiven();
    pauseGameplay();
    RunTotals totals;
    // Rounds to the nearest metre with halves going up, so 120.5 becomes 121. Each metre is worth
    // one gold: with 30 from bags, the cash total is 151.
    totals.distThisRun = static_cast<int>(std::floor(distance + 0.5));
    totals.nowKilledBossNum = Global::gameStats ? Global::gameStats->lastKilledBoss : 0;
    totals.totalCashThisRun = totals.distThisRun + goldGiven;
    services().incrementMission("gold_q1", totals.totalCashThisRun);
    services().incrementMission("gold_q2", totals.totalCashThisRun);
    totals.timeThisRun = LevelEventMonitor::gameplayTime();
    // The totals go over before the failure screen is asked for, so it finds this run's figures
    // and not those of the last one.
    services().handOverTotals(totals);
    services().showFailure();
}

void GameplayMain::cancelDelays() {
    for (vh::Ref<DelayedTask>* slot : {&dtLaunch_, &dtInput_, &dtCombo_}) {
        // Disabled before the reference is dropped, so a task that the scheduler still holds
        // cannot fire after the teardown.
        if (*slot) (*slot)->setEnabled(false);
        slot->reset();
    }
}

void GameplayMain::clearGameplay() {
    if (Global::gameplayCleared) return;
    // The game objects go first, while the level, the camera and the collision grid they may refer
    // to still exist.
    CoreClip::destroyAll();
    if (currentLevel) currentLevel->destroy();
    if (camera) camera->purge();
    CollisionsManager::purge();
    for (vh::Ref<TimelineSpawner>* s : {&spawner2, &spawner}) {
        if (*s) (*s)->destroy();
        s->reset();
    }
    if (monitor_) monitor_->destroy();
    monitor_.reset();
    SpawnedMonster::cache.clear();
    services().emptyProjectilePools();
    EvntMed::inst().removeEventListener(BusEvents::BEGIN_MAIN_GAMEPLAY, this, &GameplayMain::onBeginMainGameplay);
    cancelDelays();
    // The task that would have hidden the pop-up was cancelled just above, so it has to be hidden
    // here or it would stay on screen.
    services().hideCombo();
    lava.reset();
    currentLevel.reset();
    levelContent.reset();
    Global::inGameplay = false;
    // Makes a second call return at once and turns away a late mainDied. The camera and the bonus
    // spawner are kept for the next run; the destructor releases them.
    Global::gameplayCleared = true;
}

void GameplayMain::recordKilledBoss() {
    if (!Global::gameStats) return;
    // Capped at the number of floor bosses: the boss-floor drops and the boss cards index by
    // it, and a count past the last boss names no boss.
    int& killed = Global::gameStats->lastKilledBoss;
    // The reference writes straight into the player record. A count of 10 becomes 11, and 11 stays
    // 11, though the features are still granted below.
    killed = std::clamp(killed + 1, 0, LAST_FLOOR_WAVE);
    // The boss's features come with the kill, before the record's next save, so that a run
    // left from the pause screen keeps them.
    FPI::grantBossFeatures();
}

// --- floor waves --------------------------------------------------------------------------------

std::vector<SVO> GameplayMain::currentSpecialEnemyToSpawn(std::int32_t n) {
    std::vector<SVO> wave = floorWave(n);
    // Returns before anything is changed, so an unknown floor neither clears the queued drops nor
    // marks a boss as up.
    if (wave.empty()) return wave;
    if (instance) {
        // Cleared even when the floor has no row in the drop table, so drops left from an earlier
        // floor are not carried into this one.
        instance->spawnBonusArr.clear();
        if (const StatsTable::DropRow* row = StatsTable::bonusForFloor(n))
            instance->spawnBonusArr.assign(row->begin(), row->end());
    }
    inBoss = true;
    return wave;
}

void GameplayMain::spawnSpecialWave(std::int32_t n) {
    std::vector<SVO> wave = currentSpecialEnemyToSpawn(n);
    if (wave.empty()) {
        std::fprintf(stderr, "run: there is no floor wave %d; nothing spawned\n", n);
        return;
    }
    IndependentSpawner::oneShot(std::move(wave));
}

}  // namespace varnholt
