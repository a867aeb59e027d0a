/*
 * Counts down the bonus timers of a shared list once per task step and gives the bonus of each one
 * that runs out. The goodies bonus becomes a one-row wave on the spawner owned here, while any
 * other id goes out as a SPAWN_BONUS event for listeners to act on. The static functions reach the
 * list through the single instance and do nothing to it when there is none. The task's on or off
 * state is settled again whenever the list or the permission flag is set.
 */
#include "game/gameplay/spawning/BonusSpawner.h"

#include <stdexcept>

#include "game/BusEvents.h"
#include "game/EvntMed.h"
#include "game/SeekerEvent.h"
#include "game/display/framer/FrameTask.h"
#include "game/gameplay/spawning/IndependentSpawner.h"
#include "game/management/GameplayMain.h"
#include "platform/core/Rng.h"

namespace varnholt {

namespace {
const char* GOODIES = "goodies";

// The goodies carrier: from one side wall at a height of 370 to 430, at speed 6, drifting
// slightly down.
std::vector<SVO> goodiesWave() {
    std::vector<SVO> wave;
    wave.emplace_back(std::string("0-15"), SVO::Kinds{"goodies_filled"}, SVO::SIDES, "6-6", SVO::ANGLE_LIGHT,
                      SVO::INWARD, "", "370-430");
    return wave;
}
}  // namespace

BonusSpawner* BonusSpawner::instance = nullptr;
bool BonusSpawner::canSpawnReally = false;

BonusSpawner::BonusSpawner() {
    if (instance) throw std::logic_error("Bonus Spawner is supposed to be a singleton, instanciate it once");
    instance = this;
    ftSpawn = FrameTask::create([this] { ffSpawn(); }, true, 0, 1, 0, GameplayMain::GS_PLAYING);
    mySpawner = vh::make<IndependentSpawner>();
}

BonusSpawner::~BonusSpawner() {
    if (instance != this) return;
    if (ftSpawn) ftSpawn->setEnabled(false);
    if (mySpawner) mySpawner->destroy();
    instance = nullptr;
}

// The empty static pointer gives the returned reference something lasting to refer to when no
// instance exists.
const std::shared_ptr<BonusSpawner::List>& BonusSpawner::spawnArray() {
    static const std::shared_ptr<List> none;
    return instance ? instance->spawnArray_ : none;
}

// Switching off first means a null or empty list leaves the task off, whatever was wanted.
void BonusSpawner::refreshTask(bool wanted) {
    if (!ftSpawn) return;
    ftSpawn->setEnabled(false);
    if (spawnArray_ && !spawnArray_->empty()) ftSpawn->setEnabled(wanted);
}

void BonusSpawner::setSpawnArray(std::shared_ptr<List> list) {
    if (!instance) return;
    instance->spawnArray_ = std::move(list);
    instance->refreshTask(canSpawnReally);
}

// The flag is stored even without an instance, and setSpawnArray applies it when a list is handed
// over later.
void BonusSpawner::setCanSpawn(bool value) {
    canSpawnReally = value;
    if (instance) instance->refreshTask(value);
}

// The result points into the vector, so a later addBonus may invalidate it; look the entry up
// again rather than keep it.
BonusSpawnVO* BonusSpawner::getBonus(std::string_view id) {
    if (!instance || !instance->spawnArray_) return nullptr;
    List& list = *instance->spawnArray_;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

void BonusSpawner::setSpawnRate(std::string_view id, int maxDelay, double randomFactor) {
    BonusSpawnVO* entry = getBonus(id);
    if (!entry) return;
    entry->maxDelay = maxDelay;
    // With a new period of 300, a timer at 500 drops to 300 and one at 100 stays there.
    if (entry->delay > maxDelay) entry->delay = maxDelay;
    if (randomFactor >= 0) entry->randomFactor = randomFactor;
}

void BonusSpawner::addBonus(BonusSpawnVO entry) {
    if (instance && instance->spawnArray_) instance->spawnArray_->push_back(std::move(entry));
}

void BonusSpawner::ffSpawn() {
    if (!spawnArray_) return;
    List& list = *spawnArray_;
    // By index from the last entry: giving a bonus may reach code that appends a timer.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        // A factor of 1 and a draw of 0.5 take off 1; the fixed 0.5 keeps a timer moving even with
        // a factor of 0.
        list[i].delay -= 0.5 + vh::Rng::next() * list[i].randomFactor;
        if (list[i].delay > 0) continue;
        // Copied because an append during giveBonus may move the entries and leave a reference to
        // this id dangling.
        const std::string id = list[i].id;
        giveBonus(id);
        // The period restarts in full, without carrying over how far the delay went below zero.
        if (i < list.size()) list[i].delay = list[i].maxDelay;
    }
}

void BonusSpawner::giveBonus(const std::string& id) {
    if (id == GOODIES) {
        if (mySpawner) mySpawner->spawnWave(goodiesWave());
        return;
    }
    SeekerEvent e(BusEvents::SPAWN_BONUS, id);
    EvntMed::inst().dispatchEvent(e);
}

}  // namespace varnholt
