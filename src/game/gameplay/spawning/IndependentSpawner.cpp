/*
 * Plays one wave of spawn descriptions at a time, outside the level's step lists. spawnWave draws
 * and sorts the delays and enables the frame task; each task step then advances a counter and
 * spawns the current row once its delay is reached. A floor cut-scene suspends an unfinished wave,
 * and its end resumes the wave from the same row and count. A spawner made directly can take wave
 * after wave, while one from oneShot holds a reference to itself until its wave ends or is
 * cleared.
 */
#include "game/gameplay/spawning/IndependentSpawner.h"

#include <algorithm>
#include <cstdio>

#include "game/BusEvents.h"
#include "game/EvntMed.h"
#include "game/display/framer/FrameTask.h"
#include "game/gameplay/spawning/MonsterMaker.h"
#include "game/gameplay/spawning/SpawnResolver.h"
#include "game/management/GameplayMain.h"

namespace varnholt {

namespace {
// The counter value an ended wave is left with, out of reach of any delay.
constexpr std::int32_t IDLE_DELAY = 1000;
constexpr auto COLUMN = SpawnResolver::Column::Independent;
}  // namespace

IndependentSpawner::IndependentSpawner() {
    ftUpdate = FrameTask::create([this] { ffUpdate(); }, false, 0, 1, 0, GameplayMain::GS_PLAYING);
    EvntMed::inst().addEventListener(BusEvents::DESTROY_ALL_CORE_CLIPS, this, &IndependentSpawner::onDestroyAll);
}

IndependentSpawner::~IndependentSpawner() { destroy(); }

vh::Ref<IndependentSpawner> IndependentSpawner::oneShot(std::vector<SVO> wave) {
    if (wave.empty()) {
        std::fprintf(stderr, "spawn: a one-off wave without descriptions; nothing spawned\n");
        return nullptr;
    }
    auto spawner = vh::make<IndependentSpawner>();
    spawner->oneShot_ = true;
    // The self reference lets callers ignore the returned one: the spawner lives until destroy()
    // releases it.
    spawner->keepAlive_ = spawner;
    spawner->spawnWave(std::move(wave));
    return spawner;
}

// A wave still in progress is replaced, its remaining rows dropped. Any pending resume is
// cancelled first, so the end of an earlier cut-scene cannot act on the new wave.
void IndependentSpawner::spawnWave(std::vector<SVO> wave) {
    if (destroyed_) return;
    if (wave.empty()) {
        std::fprintf(stderr, "spawn: a one-off wave without descriptions; nothing spawned\n");
        return;
    }
    waitingForCutscene_ = false;
    EvntMed::inst().removeEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &IndependentSpawner::onExitFloorCutscene);
    goOnNextBulk(std::move(wave));
    if (ftUpdate) ftUpdate->setEnabled(true);
    EvntMed::inst().addEventListener(BusEvents::ENTER_FLOOR_CUTSCENE, this, &IndependentSpawner::onEnterFloorCutscene);
}

void IndependentSpawner::goOnNextBulk(std::vector<SVO> wave) {
    curContainerToSpawn = std::move(wave);
    // Delays must be drawn before sorting, since the order depends on the drawn numbers: 40, 10,
    // 25 plays as 10, 25, 40. Rows with equal delays keep the order they were written in.
    for (SVO& d : curContainerToSpawn) d.resolveDelay();
    std::stable_sort(curContainerToSpawn.begin(), curContainerToSpawn.end(),
                     [](const SVO& a, const SVO& b) { return a.delay < b.delay; });
    containerLength = curContainerToSpawn.size();
    currentSpawnIndex = 0;
    totalTimeInBulk = 0;
    spawnDelay = containerLength ? curContainerToSpawn.front().delay : IDLE_DELAY;
}

const SVO* IndependentSpawner::currentSpawnToSpawn() const {
    return currentSpawnIndex < curContainerToSpawn.size() ? &curContainerToSpawn[currentSpawnIndex] : nullptr;
}

bool IndependentSpawner::spawning() const { return ftUpdate && ftUpdate->enabled(); }

// Without rows left the task stays off, so a finished or cleared wave cannot be restarted from
// here.
void IndependentSpawner::resumeSpawning() {
    if (ftUpdate && currentSpawnToSpawn()) ftUpdate->setEnabled(true);
}

// Row index and counter are left alone, which is what makes resuming possible.
void IndependentSpawner::stopSpawning() {
    EvntMed::inst().removeEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &IndependentSpawner::onExitFloorCutscene);
    waitingForCutscene_ = false;
    if (ftUpdate) ftUpdate->setEnabled(false);
}

// Runs once: when releasing the self reference below frees the object, the destructor calls this
// again and the flag returns it at once. The listeners go before that release because they are
// registered with this object's address.
void IndependentSpawner::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (ftUpdate) {
        ftUpdate->setEnabled(false);
        ftUpdate.reset();
    }
    curContainerToSpawn.clear();
    containerLength = 0;
    currentSpawnIndex = 0;
    EvntMed::inst().removeEventListener(BusEvents::ENTER_FLOOR_CUTSCENE, this,
                                        &IndependentSpawner::onEnterFloorCutscene);
    EvntMed::inst().removeEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &IndependentSpawner::onExitFloorCutscene);
    EvntMed::inst().removeEventListener(BusEvents::DESTROY_ALL_CORE_CLIPS, this, &IndependentSpawner::onDestroyAll);
    // Last: this may free the spawner, when the local goes; callers return at once.
    vh::Ref<IndependentSpawner> last = std::move(keepAlive_);
}

void IndependentSpawner::ffUpdate() {
    // A one-shot spawner may end inside its own step; it stays alive until the step returns.
    vh::Ref<IndependentSpawner> hold = keepAlive_;
    ++totalTimeInBulk;
    // At most one row comes per step, and delays count from the start of the wave. Delays of 10,
    // 10 and 12 spawn at counts 10, 11 and 12.
    if (totalTimeInBulk >= spawnDelay && currentSpawnToSpawn()) spawnCurrent();
}

void IndependentSpawner::spawnCurrent() {
    MonsterMaker::spawn(curContainerToSpawn[currentSpawnIndex], COLUMN);
    ++currentSpawnIndex;
    // Spawning may reach code that destroys this spawner; its rows are then gone and there is no
    // wave left to finish.
    if (destroyed_) return;
    if (const SVO* next = currentSpawnToSpawn()) {
        spawnDelay = next->delay;
    } else {
        finishWave();
    }
}

void IndependentSpawner::finishWave() {
    stopSpawning();
    if (oneShot_) destroy();
}

void IndependentSpawner::onEnterFloorCutscene(vh::Event&) {
    // Read before stopSpawning, which disables the task and would make this false every time.
    const bool cutShort = spawning() && currentSpawnToSpawn();
    stopSpawning();
    if (!cutShort) return;
    // Set after stopSpawning, which clears it. The counter stands still while the task is off: a
    // wave halted at count 20 with its next row at 25 still needs five steps afterwards.
    waitingForCutscene_ = true;
    EvntMed::inst().addEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &IndependentSpawner::onExitFloorCutscene);
}

void IndependentSpawner::onExitFloorCutscene(vh::Event&) {
    EvntMed::inst().removeEventListener(BusEvents::EXIT_FLOOR_CUTSCENE, this, &IndependentSpawner::onExitFloorCutscene);
    if (!waitingForCutscene_) return;
    waitingForCutscene_ = false;
    resumeSpawning();
}

// Emptying the list as well as stopping means no later resume can bring the old rows back. A
// reusable spawner remains ready for another spawnWave; a one-shot has nothing left to play and
// ends here.
void IndependentSpawner::onDestroyAll(vh::Event&) {
    stopSpawning();
    curContainerToSpawn.clear();
    containerLength = 0;
    currentSpawnIndex = 0;
    totalTimeInBulk = 0;
    spawnDelay = IDLE_DELAY;
    if (oneShot_) destroy();
}

// These helpers only add this spawner's column; how a word is read is decided in SpawnResolver.
double IndependentSpawner::getXtoSpawn(std::string_view word, std::string_view fixedSide) {
    return SpawnResolver::getXtoSpawn(COLUMN, word, fixedSide);
}
double IndependentSpawner::getYtoSpawn(std::string_view word, double x) { return SpawnResolver::getYtoSpawn(COLUMN, word, x); }
double IndependentSpawner::getSpeedToSpawn(std::string_view word) { return SpawnResolver::getSpeedToSpawn(COLUMN, word); }
double IndependentSpawner::getDirectionToSpawn(double angle, std::string_view word, double x) {
    return SpawnResolver::getDirectionToSpawn(COLUMN, angle, word, x);
}

}  // namespace varnholt
