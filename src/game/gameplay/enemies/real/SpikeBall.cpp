/*
 * Runs the spike cycle as a chain: ffUpdate counts down to beginSpikeOut, which schedules
 * spikeOut, which schedules spikeIn, with the pending step held in dtSpike. Hurting the knight
 * takes two calls: onWeakTouched notes in hurtPlayer that he fell on open spikes, and hurt passes
 * the hit back to him and clears the note. cancelSpikes breaks the chain on death and teardown.
 */
#include "game/gameplay/enemies/real/SpikeBall.h"

#include "game/SoundManager.h"
#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/collisionEngine/events/TouchEvent.h"
#include "game/display/effects/FlashWhenHit.h"
#include "game/display/framer/DelayedTask.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/management/StatFieldTable.h"

namespace varnholt {

namespace {
const StatFieldTable<SpikeBall>& fields() {
    static const StatFieldTable<SpikeBall> table{
        {"maxTimeBeforeSpike", &SpikeBall::maxTimeBeforeSpike},
        {"warningTime", &SpikeBall::warningTime},
        {"firstAdvance", &SpikeBall::firstAdvance},
        {"spikeInTime", &SpikeBall::spikeInTime},
    };
    return table;
}

void playLabel(vh::TimelineClip& clip, const char* label) {
    if (clip.frameOfLabel(label) > 0) clip.playFrom(label);
}
}  // namespace

bool SpikeBall::setStat(std::string_view key, double value) {
    return fields().set(*this, key, value) || BasicNinjaEnemy::setStat(key, value);
}

void SpikeBall::commonInit() {
    // The defaults give 45 - 30 - 0 = 15 frames to the warning and 45 to the spikes. The result
    // must be at least 1, because ffUpdate decrements first and then tests for exactly 0.
    curTimeBeforeSpike = maxTimeBeforeSpike - warningTime - firstAdvance;
    BasicNinjaEnemy::commonInit();
    setScaleX(vX > 0 ? -SCALE : SCALE);
}

void SpikeBall::ffUpdate() {
    if (--curTimeBeforeSpike == 0) beginSpikeOut();
    // Drops a mark left by a touch that no strike followed.
    hurtPlayer = false;
    BasicNinjaEnemy::ffUpdate();
}

void SpikeBall::beginSpikeOut() {
    FlashWhenHit::create(self(), warningTime, WARNING_FLASH_INTERVAL);
    playLabel(*this, "prepAttack");
    if (dtSpike) dtSpike->setEnabled(false);
    dtSpike = makeDelay([this] { spikeOut(); }, warningTime);
}

void SpikeBall::spikeOut() {
    SoundManager::addSound("spikes_out");
    playLabel(*this, "attack");
    // spikeInTime has to stay above DANGER_DELAY, or this task would raise the flag after spikeIn
    // had lowered it.
    dtDealDmg = makeDelay([this] { flagDangerSpike = true; }, DANGER_DELAY);
    dtSpike = makeDelay([this] { spikeIn(); }, spikeInTime);
}

void SpikeBall::spikeIn() {
    dtSpike.reset();
    playLabel(*this, "idle");
    flagDangerSpike = false;
    SoundManager::addSound("spikes_in");
}

void SpikeBall::onWeakTouched(TouchEvent& event) {
    if (event.touchClip && flagDangerSpike) {
        auto* knight = dynamic_cast<MainChar*>(event.touchClip->mediator().get());
        if (knight && knight->vY > 0) hurtPlayer = true;
    }
    BasicNinjaEnemy::onWeakTouched(event);
}

void SpikeBall::hurt(double amount, MainChar* attacker, bool force, bool fromBomb) {
    if (hurtPlayer && attacker) attacker->getHurt(0);
    hurtPlayer = false;
    BasicNinjaEnemy::hurt(amount, attacker, force, fromBomb);
}

void SpikeBall::cancelSpikes() {
    for (vh::Ref<DelayedTask>* task : {&dtSpike, &dtDealDmg}) {
        // Disabled before the handle goes, since nothing here could reach the task afterwards.
        if (*task) (*task)->setEnabled(false);
        task->reset();
    }
    flagDangerSpike = false;
}

void SpikeBall::die(MainChar* attacker, bool fromBomb) {
    BasicNinjaEnemy::die(attacker, fromBomb);
    cancelSpikes();
    // The base's die may already have parked or ended the ball, so the frame changes only while it
    // is still in play.
    if (!isInCache && !ended() && frameOfLabel("killed") > 0) stopAt("killed");
}

void SpikeBall::commonDestroy() {
    cancelSpikes();
    BasicNinjaEnemy::commonDestroy();
}

}  // namespace varnholt
