/*
 * Runs a frame counter over a picked bulk of descriptions and makes each monster when the counter
 * reaches its delay. layOut gives the step entries ticket ranges, pickEntry chooses an entry by
 * progress, and takeUpBulk readies one of its bulks; ffSpawner then counts and spawnFromCounter
 * spawns until the bulk ends and the cycle begins again. Spawners share
 * SpawnedMonster::numDangerous, which holds back a new wave but not a filler. init comes first, as
 * it creates the task that the other calls switch.
 */
#include "game/gameplay/spawning/TimelineSpawner.h"

#include <algorithm>
#include <cstdio>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/Global.h"
#include "game/collisionEngine/CollisionsManager.h"
#include "game/display/framer/FrameTask.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/spawning/Aimer.h"
#include "game/gameplay/spawning/MonsterMaker.h"
#include "game/gameplay/spawning/SVO.h"
#include "game/gameplay/spawning/SpawnResolver.h"
#include "game/gameplay/spawning/SpawnedMonster.h"
#include "game/management/GameplayMain.h"
#include "game/platformerBasics/beings/PhysicalBeign.h"

namespace varnholt {

namespace {
constexpr auto COLUMN = SpawnResolver::Column::Timeline;
// The pick aims at progress x (tickets + PICK_MARGIN) - PICK_LAG, with this spread.
constexpr double PICK_MARGIN = 30;
constexpr double PICK_LAG = 60;
constexpr double PICK_SPREAD = 50;
}  // namespace

TimelineSpawner::TimelineSpawner() = default;

TimelineSpawner::~TimelineSpawner() { destroy(); }

bool TimelineSpawner::running() const { return ftSpawner && ftSpawner->enabled(); }

const SVO* TimelineSpawner::currentSpawnToSpawn() const {
    return currentBulkToSpawn && currentSpawnIndex < currentBulkToSpawn->size() ? &(*currentBulkToSpawn)[currentSpawnIndex]
                                                                                : nullptr;
}

void TimelineSpawner::init(vh::Ref<StepList> list) {
    spawns = std::move(list);
    layOut(true);
    // A second start replaces the task of the first.
    if (ftSpawner) ftSpawner->setEnabled(false);
    ftSpawner = FrameTask::create([this] { ffSpawner(); });
    // The task must exist by now: with an empty list takeUpBulk switches it off.
    takeUpBulk();
    EvntMed::inst().addEventListener(BusEvents::DIE_BEGIN, this, &TimelineSpawner::onDieBegin);
}

void TimelineSpawner::resetSpawning(std::int32_t start) {
    if (!ftSpawner) return;
    ftSpawner->setEnabled(true);
    layOut(false);
    takeUpBulk();
    // Set after takeUpBulk, which zeroes the counter. From -20, a first delay of 10 is reached
    // after 30 counted frames.
    totalTimeInBulk = start;
}

// A bulk must be taken up at once, since the current pointer leads into the old list. A stopped
// task stays stopped.
void TimelineSpawner::changeSpawns(vh::Ref<StepList> list) {
    spawns = std::move(list);
    layOut(true);
    takeUpBulk();
}

void TimelineSpawner::stopSpawning() {
    if (ftSpawner) ftSpawner->setEnabled(false);
}

void TimelineSpawner::resumeSpawning() {
    if (ftSpawner) ftSpawner->setEnabled(true);
}

void TimelineSpawner::destroy() {
    if (ftSpawner) {
        ftSpawner->setEnabled(false);
        ftSpawner.reset();
    }
    spawns.reset();
    currentBulkToSpawn = nullptr;
    bulkLength = 0;
    EvntMed::inst().removeEventListener(BusEvents::DIE_BEGIN, this, &TimelineSpawner::onDieBegin);
}

void TimelineSpawner::onDieBegin(vh::Event&) { canSpawn = false; }

// Gives each entry the tickets minTicket to maxTicket, both included, so a chance of 0 still keeps
// one ticket. Chances 10 and 5 give 0-10 and 11-16, total 17; if the second was just picked, a
// non-initial layout gives it only 11-11, total 12. curChances is then restored, so the cut lasts
// for one layout.
void TimelineSpawner::layOut(bool initial) {
    if (!spawns || spawns->size() < 2) return;
    std::int32_t sum = 0;
    for (StepEntry& entry : *spawns) {
        entry.minTicket = sum;
        sum += initial ? entry.chances : entry.curChances;
        entry.maxTicket = sum;
        entry.curChances = entry.chances;
        sum += 1;
    }
    spawnTotalChances = sum;
}

StepEntry* TimelineSpawner::pickEntry() {
    StepList& list = *spawns;
    StepEntry* picked = &list.front();
    if (list.size() > 1) {
        // With 170 tickets and progress 0.5 the target is 0.5 * 200 - 60 = 40. A ticket outside
        // every range leaves the first entry picked.
        const double target = GameplayMain::levelPercent() * (spawnTotalChances + PICK_MARGIN) - PICK_LAG;
        const int ticket = Aimer::aimFor(target, PICK_SPREAD, 0, std::min(target, spawnTotalChances));
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->minTicket <= ticket && ticket <= it->maxTicket) {
                picked = &*it;
                break;
            }
        }
    }
    return picked;
}

void TimelineSpawner::takeUpBulk() {
    if (!spawns || spawns->empty()) {
        stopSpawning();
        currentBulkToSpawn = nullptr;
        bulkLength = 0;
        return;
    }
    StepEntry* entry = pickEntry();
    Bulk* bulk = entry->drawBulk();
    // Read by the next layOut(false), which shrinks this entry's range to one ticket.
    entry->curChances = 0;
    if (!bulk || bulk->empty()) {
        std::fprintf(stderr, "spawn: a step entry without descriptions; the spawner stops\n");
        stopSpawning();
        currentBulkToSpawn = nullptr;
        bulkLength = 0;
        return;
    }
    // Delays must be settled before the sort compares them; equal ones may end in either order.
    for (SVO& d : *bulk) d.resolveDelay();
    std::sort(bulk->begin(), bulk->end(), [](const SVO& a, const SVO& b) { return a.delay < b.delay; });
    currentBulkToSpawn = bulk;
    bulkLength = bulk->size();
    currentSpawnIndex = 0;
    totalTimeInBulk = 0;
    spawnDelay = bulk->front().delay;
    phase = DELAY;
}

void TimelineSpawner::ffSpawner() {
    if (!currentBulkToSpawn) return;
    // An opened wave stays open although its own monsters raise numDangerous; takeUpBulk closes
    // the gate again by setting the phase to DELAY.
    const bool gateOpen = SpawnedMonster::numDangerous < 1 || phase == SPAWNING || isFillerSpawner;
    if (!gateOpen) return;
    // Sent once per wave, on the frame its gate opens, so also ahead of the first one.
    if (phase != SPAWNING && !isFillerSpawner)
        EvntMed::inst().dispatchEvent(EventCache::event(BusEvents::FINISHED_WAVE));
    phase = SPAWNING;
    if (CollisionsManager::instance().listeningCount() > MAX_LISTENING_ZONES || !canSpawn) return;
    ++totalTimeInBulk;
    if (totalTimeInBulk >= spawnDelay) spawnFromCounter();
}

void TimelineSpawner::spawnFromCounter() {
    // The chain of one frame: the next description comes at once while its delay, after the
    // endless cut, is 0 or less.
    while (const SVO* description = currentSpawnToSpawn()) {
        spawn(*description);
        // If the spawn led to destroy(), there is no bulk left to advance in.
        if (!currentBulkToSpawn) return;
        ++currentSpawnIndex;
        const SVO* next = currentSpawnToSpawn();
        if (!next) {
            layOut(false);
            takeUpBulk();
            return;
        }
        // Delays count from the start of the bulk, not from the previous spawn. With the counter
        // starting at 0, delays 0, 0, 40, 40 spawn two monsters in the first counted frame, one at
        // 40 and one at 41.
        spawnDelay = next->delay;
        // A delay of 90 becomes 50 with numDoors at 2; at 5 it is -10 and the monster follows at
        // once.
        if (isFillerSpawner && Global::infiniteMode) spawnDelay -= ENDLESS_CUT_PER_FLOOR * LevelEventMonitor::numDoors;
        if (spawnDelay > 0) return;
    }
}

void TimelineSpawner::spawn(const SVO& description) {
    vh::Ref<PhysicalBeign> monster = MonsterMaker::spawn(description, COLUMN);
    if (!monster || isFillerSpawner) return;
    // The cast crosses from one base of the monster to the other; a being without the second is
    // spawned but not counted.
    if (auto* waveMonster = dynamic_cast<SpawnedMonster*>(monster.get())) waveMonster->timelineSpawn();
}

double TimelineSpawner::getXtoSpawn(std::string_view word, std::string_view fixedSide, const SVO&) {
    return SpawnResolver::getXtoSpawn(COLUMN, word, fixedSide);
}
double TimelineSpawner::getYtoSpawn(std::string_view word, double x, const SVO&) {
    return SpawnResolver::getYtoSpawn(COLUMN, word, x);
}
double TimelineSpawner::getSpeedToSpawn(std::string_view word) { return SpawnResolver::getSpeedToSpawn(COLUMN, word); }
double TimelineSpawner::getDirectionToSpawn(double angle, std::string_view word, double x) {
    return SpawnResolver::getDirectionToSpawn(COLUMN, angle, word, x);
}

}  // namespace varnholt
