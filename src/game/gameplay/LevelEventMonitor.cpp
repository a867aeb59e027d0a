/*
 * Drives a run's progress: each frame it turns the global speed into metres climbed, sets the lava
 * pace, slows the climb by friction and fires the markers that have been reached. A door marker
 * counts a floor, then either halts the climb for a boss wave or changes zone, which resumes play
 * and updates the next mark. Endless mode creates its marks as the climb goes on instead of
 * reading the level's list. Static calls reach the live monitor through current_, which the
 * constructor sets and destroy clears.
 */
#include "game/gameplay/LevelEventMonitor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/display/framer/FrameTask.h"
#include "game/gameplay/controllable/RunKnight.h"
#include "game/gameplay/levels/Level.h"
#include "game/gameplay/spawning/TimelineSpawner.h"
#include "game/management/GameplayMain.h"
#include "game/management/RunServices.h"
#include "game/management/StatsTable.h"

namespace varnholt {

namespace {

constexpr int FRAMES_PER_SECOND = 45;
constexpr double STORY_OIL_FLOOR_SHARE = 0.075;
// Endless mode drains as if ten more floors had been passed.
constexpr int ENDLESS_EXTRA_FLOORS = 10;

// The lava pace: a base by mode, a distance term and, after LAVA_CALM_FRAMES of the run
// clock, a time term scaled by the player's upgrades.
constexpr double LAVA_BASE_STORY = 8;
constexpr double LAVA_BASE_ENDLESS = 20;
constexpr double LAVA_DISTANCE_FACTOR = 0.033;
constexpr double LAVA_DISTANCE_POWER = 0.857;
// 30 seconds at 45 frames a second.
constexpr int LAVA_CALM_FRAMES = 1350;
constexpr std::array<double, 10> LAVA_TIME_SCALES = {45, 55, 70, 90, 115, 145, 180, 220, 265, 315};

bool endless() { return Global::infiniteMode; }

const GameStats* record() { return Global::gameStats.get(); }

const char* STOP_LEVEL = "stopLevel";
const char* CEILINGS_MISSION = "ceilings_q2";

}  // namespace

int LevelEventMonitor::numDoors = 0;
bool LevelEventMonitor::isInMainGameplay = false;
double LevelEventMonitor::avrUpgLv = 0;
std::int32_t LevelEventMonitor::runClock = 0;
LevelEventMonitor* LevelEventMonitor::current_ = nullptr;
bool LevelEventMonitor::potionPower_ = false;

// Converts the frame clock to milliseconds: 90 frames give 2000.
std::int32_t LevelEventMonitor::gameplayTime() {
    return static_cast<std::int32_t>(static_cast<double>(runClock) / FRAMES_PER_SECOND * 1000);
}

LevelEventMonitor* LevelEventMonitor::current() { return current_; }

double LevelEventMonitor::frictionFor(int floorsPassed) {
    const int level = record() ? record()->oil : 0;
    const double val = StatsTable::oil[level].val;
    const int floors = endless() ? floorsPassed + ENDLESS_EXTRA_FLOORS : floorsPassed;
    // Each floor adds 7.5 % of the base: 4 floors give a factor of 1.3, while in endless mode they
    // count as 14 and give 2.05.
    return val * (STORY_OIL_FLOOR_SHARE * floors + 1);
}

std::int32_t LevelEventMonitor::endlessSpacing(int floorsPassed) {
    if (floorsPassed <= 4) return 10000;
    if (floorsPassed <= 6) return 15000;
    if (floorsPassed == 7) return 20000;
    return 25000;
}

LevelEventMonitor::LevelEventMonitor() {
    ftUpdate_ = FrameTask::create([this] { ffUpdate(); }, true, 0, 1, 0, GameplayMain::GS_PLAYING);
    // These statics outlive a monitor, so a new run has to reset them.
    numDoors = 0;
    potionPower_ = false;
    runClock = 0;
    friction_ = frictionFor(0);
    EvntMed::inst().addEventListener(BusEvents::BEGIN_MAIN_GAMEPLAY, this, &LevelEventMonitor::onBeginMainGameplay);
    EvntMed::inst().addEventListener(E_FT_UPDATE_RESUME, this, &LevelEventMonitor::onResume);
    current_ = this;
    currentTime = 0;

    if (const GameStats* r = record()) {
        const int four = r->launch + r->glyph + r->luck + r->oil;
        // Levels summing to 12 give 4.5, cut to index 4 (scale 115); 24 gives the last index, 9.
        // The clamp keeps other sums inside the table.
        const int index = std::clamp(static_cast<int>(four / 24.0 * 9), 0, static_cast<int>(LAVA_TIME_SCALES.size()) - 1);
        lavaTimeScale_ = LAVA_TIME_SCALES[static_cast<std::size_t>(index)];
        avrUpgLv = (four + r->armor + r->damage + r->shield + r->speed) / 48.0;
    } else {
        lavaTimeScale_ = LAVA_TIME_SCALES[0];
        avrUpgLv = 0;
    }
    // The frames it takes for the time term to add lavaTimeScale_ once in full: 3375 without
    // upgrades, 8100 at an average of 1. The lower limit of 1 keeps the later division off zero.
    lavaTimeSpan_ = std::max(1, static_cast<int>(3375 + 4725 * avrUpgLv));
}

LevelEventMonitor::~LevelEventMonitor() { destroy(); }

bool LevelEventMonitor::running() const { return ftUpdate_ && ftUpdate_->enabled(); }

// Keeps a pointer to the caller's list, not a copy: the list is sorted here, loses markers as they
// fire and is emptied by destroy, so it must outlive its use here. A null list leaves the markers
// and the climb as they were.
void LevelEventMonitor::start(std::vector<LevelEvent>* markers, std::int32_t total) {
    if (markers) {
        std::stable_sort(markers->begin(), markers->end(),
                         [](const LevelEvent& a, const LevelEvent& b) { return a.time < b.time; });
        markers_ = markers;
        currentTime = 0;
        currentStep_ = 0;
    }
    totalTime = total;
    if (ftUpdate_) ftUpdate_->setEnabled(true);
    if (endless()) {
        GameplayMain::nextDoorHeight = nextEndlessMark_;
        return;
    }
    // The first mark that earlier runs did not pass. A stored floor at or past the end of
    // the list (or a corrupt negative one) means no mark is pending.
    const int lastFloor = record() ? record()->lastFloor : 0;
    // The count of floors passed serves as the index into the sorted list: 2 picks the third
    // marker.
    if (markers_ && lastFloor >= 0 && static_cast<std::size_t>(lastFloor) < markers_->size()) {
        GameplayMain::nextDoorHeight = (*markers_)[static_cast<std::size_t>(lastFloor)].time;
    } else {
        if (lastFloor < 0) std::fprintf(stderr, "run: stored lastFloor %d is negative; no floor mark shown\n", lastFloor);
        GameplayMain::nextDoorHeight = -1;
    }
}

void LevelEventMonitor::destroy() {
    if (ftUpdate_) {
        ftUpdate_->setEnabled(false);
        ftUpdate_.reset();
    }
    if (markers_) {
        markers_->clear();
        markers_ = nullptr;
    }
    EvntMed::inst().removeEventListener(BusEvents::FINISHED_WAVE, this, &LevelEventMonitor::onFinishedWave);
    EvntMed::inst().removeEventListener(BusEvents::BEGIN_MAIN_GAMEPLAY, this, &LevelEventMonitor::onBeginMainGameplay);
    EvntMed::inst().removeEventListener(E_FT_UPDATE_RESUME, this, &LevelEventMonitor::onResume);
    // A newer monitor may already have taken current_, and its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

void LevelEventMonitor::stop(vh::Event*) {
    if (ftUpdate_) ftUpdate_->setEnabled(false);
}

void LevelEventMonitor::ffUpdate() {
    // The step uses the speed before this frame's friction; the published distance and the lava
    // pace use the climb before this step.
    const double step = GameplayMain::globalSpeed * METRES_PER_SPEED;
    const double before = currentTime;
    GameplayMain::distance = before;
    workOutLavaPace(before);
    if (RunKnight::current && RunKnight::current->knightInGame())
        GameplayMain::globalSpeed -= GameplayMain::globalSpeed * friction_;
    if (endless()) {
        currentTime += step;
        checkEndlessMark();
    } else if (progressing_) {
        currentTime += step;
        if (markers_ && !markers_->empty()) checkMarkers();
    }
    advanceClock();
}

// Replaces ffUpdate after an ENTER_BOSS marker: the clock runs on while climb, friction and lava
// pace are left alone.
void LevelEventMonitor::ffBossUpdate() { advanceClock(); }

void LevelEventMonitor::advanceClock() {
    if (!isInMainGameplay) return;
    ++runClock;
    RunServices& services = GameplayMain::services();
    // The time is passed on in tenths of a second: 2000 ms become 20.
    if (services.progressLocked()) services.hudTimeLeft(services.timify(static_cast<int>(gameplayTime() * 0.01)));
}

void LevelEventMonitor::workOutLavaPace(double distanceBefore) {
    // A negative base with a fractional exponent would make pow return NaN, hence the lower limit
    // of 0.
    double pace = (endless() ? LAVA_BASE_ENDLESS : LAVA_BASE_STORY) +
                  LAVA_DISTANCE_FACTOR * std::pow(std::max(0.0, distanceBefore), LAVA_DISTANCE_POWER);
    // Without upgrades, clock 4725 is 3375 frames past the calm, one full span, and adds 45.
    if (runClock > LAVA_CALM_FRAMES) pace += lavaTimeScale_ * (runClock - LAVA_CALM_FRAMES) / lavaTimeSpan_;
    GameplayMain::lavaSpeed = pace;
}

void LevelEventMonitor::checkMarkers() {
    // Markers of equal distance fire together; a later one waits for the next frame.
    while (markers_ && !markers_->empty() && progressing_) {
        // A copy, because its time is still compared after the list entry has been erased.
        const LevelEvent marker = markers_->front();
        // A marker at 500 fires once the climb reaches 501.
        if (marker.time > currentTime - 1) return;
        process(marker);
        if (!markers_ || markers_->empty()) return;
        // process() may have destroyed the run (a marker must not, but stay safe).
        markers_->erase(markers_->begin());
        if (markers_->empty() || markers_->front().time > marker.time) return;
    }
}

void LevelEventMonitor::checkEndlessMark() {
    // Endless marks fire ahead of the climb, by a lead proportional to the speed.
    const double lookAhead = std::trunc(std::trunc(currentTime) + GameplayMain::globalSpeed * ENDLESS_LOOK_AHEAD);
    if (nextEndlessMark_ > lookAhead) return;
    // Moved on before process, since completeZoneChange copies the new mark into nextDoorHeight.
    // numDoors does not count this floor yet: with 4 passed, the spacing is still 10000.
    nextEndlessMark_ += endlessSpacing(numDoors);
    process(LevelEvent(nextEndlessMark_));
}

void LevelEventMonitor::process(const LevelEvent& marker) {
    // Kept because onFinishedWave executes the marker after checkMarkers has erased it from the
    // list.
    currentMarker_ = marker;
    if (marker.waitEndOfBulk) {
        progressing_ = false;
        // Pins the climb to the marker; clearing progressing_ holds it there and also ends the
        // loop in checkMarkers.
        currentTime = marker.time;
        waitingForWave_ = true;
        EvntMed::inst().addEventListener(BusEvents::FINISHED_WAVE, this, &LevelEventMonitor::onFinishedWave);
        return;
    }
    execute(marker);
}

void LevelEventMonitor::onFinishedWave(vh::Event&) {
    EvntMed::inst().removeEventListener(BusEvents::FINISHED_WAVE, this, &LevelEventMonitor::onFinishedWave);
    if (!waitingForWave_) return;
    waitingForWave_ = false;
    if (currentMarker_) execute(*currentMarker_);
    if (GameplayMain::spawner2) GameplayMain::spawner2->canSpawn = true;
    progressing_ = true;
}

void LevelEventMonitor::execute(const LevelEvent& marker) {
    if (marker.type == LevelEvent::DOOR) {
        executeDoor();
    } else if (marker.type == LevelEvent::CHANGE_STEP) {
        changeStep(marker.select);
    } else if (marker.type == LevelEvent::ENTER_BOSS) {
        changeStep(marker.select);
        EvntMed::inst().dispatchEvent(EventCache::event(STOP_LEVEL));
        if (ftUpdate_) ftUpdate_->setTask([this] { ffBossUpdate(); });
    }
}

void LevelEventMonitor::executeDoor() {
    ++numDoors;
    GameStats* r = Global::gameStats.get();
    if (r) r->lastFloor = std::max(r->lastFloor, numDoors);
    // With the knight dead the floor still counts, but no boss starts and play is not resumed.
    if (RunKnight::current && RunKnight::current->knightIsDead()) return;
    if (endless()) {
        // Replaces the maximum taken above with this run's own count, even a lower one.
        if (r) r->lastFloor = numDoors;
        changeZone();
    } else if (numDoors > (r ? r->lastKilledBoss : 0)) {
        // With lastKilledBoss at 2, doors 1 and 2 only change zone and door 3 brings the boss.
        bossFloorStart();
    } else {
        changeZone();
    }
}

void LevelEventMonitor::changeStep(std::int32_t select) {
    const std::int32_t step = select == -1 ? currentStep_ + 1 : select;
    // Both lists must hold the step, so the two spawners switch together or not at all.
    const Level* level = GameplayMain::currentLevel.get();
    if (!level || step < 0 || static_cast<std::size_t>(step) >= level->steps.size() ||
        static_cast<std::size_t>(step) >= level->stepsThreatening.size()) {
        std::fprintf(stderr, "run: the level has no step %d; the spawners keep their lists\n", step);
        return;
    }
    currentStep_ = step;
    const auto index = static_cast<std::size_t>(step);
    if (GameplayMain::spawner2) GameplayMain::spawner2->changeSpawns(level->steps[index]);
    if (GameplayMain::spawner) GameplayMain::spawner->changeSpawns(level->stepsThreatening[index]);
}

void LevelEventMonitor::bossFloorStart() {
    // Climb and clock stand still until E_FT_UPDATE_RESUME or start enables the task again.
    if (ftUpdate_) ftUpdate_->setEnabled(false);
    if (GameplayMain::spawner) GameplayMain::spawner->stopSpawning();
    if (GameplayMain::spawner2) GameplayMain::spawner2->stopSpawning();
    GameplayMain::spawnSpecialWave(numDoors);
    EvntMed::inst().dispatchEvent(EventCache::event(BusEvents::BG_STOP_SCROLL));
}

void LevelEventMonitor::changeZone(vh::Event*) {
    if (current_) current_->completeZoneChange();
}

void LevelEventMonitor::completeZoneChange() {
    if (GameplayMain::instance) GameplayMain::instance->resumeGameplay();
    GameplayMain::services().incrementMission(CEILINGS_MISSION);
    // During the potion's power friction stays 0; exitPower then works it out for the floor
    // reached by that time.
    if (!potionPower_) friction_ = frictionFor(numDoors);
    if (endless()) {
        GameplayMain::nextDoorHeight = nextEndlessMark_;
    } else if (markers_ && !markers_->empty()) {
        // Passing a low floor must not pull the mark back: with the mark at 3000 and the front
        // marker at 1000, 3000 stays.
        GameplayMain::nextDoorHeight = std::max(markers_->front().time, static_cast<std::int32_t>(GameplayMain::nextDoorHeight));
    } else {
        GameplayMain::nextDoorHeight = -1;
    }
}

void LevelEventMonitor::enterPower() {
    potionPower_ = true;
    if (current_) current_->friction_ = 0;
}

void LevelEventMonitor::exitPower() {
    potionPower_ = false;
    if (current_) current_->friction_ = frictionFor(numDoors);
}

// Sets no flag, unlike enterPower, so the next zone change outside the potion's power brings
// friction back.
void LevelEventMonitor::enterJetPackCut() {
    if (current_) current_->friction_ = 0;
}

void LevelEventMonitor::onBeginMainGameplay(vh::Event&) { isInMainGameplay = true; }

void LevelEventMonitor::onResume(vh::Event&) {
    if (ftUpdate_) ftUpdate_->setEnabled(true);
}

}  // namespace varnholt
