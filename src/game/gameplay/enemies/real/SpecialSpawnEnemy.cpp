/*
 * Keeps the shared tally numDangerous in step with each monster's own counted_ flag and announces
 * the end of the wave when the tally runs out. commonInit adds to the tally and commonDestroy
 * takes away, and the flag keeps a repeated call of either from counting twice. destroyOnEvent
 * raises the static clearing_ around the base's teardown, so commonDestroy calls made inside it
 * stay silent.
 */
#include "game/gameplay/enemies/real/SpecialSpawnEnemy.h"

#include <cmath>

#include "game/BusEvents.h"
#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/gameplay/controllable/MainChar.h"

namespace varnholt {

bool SpecialSpawnEnemy::clearing_ = false;

void SpecialSpawnEnemy::commonInit() {
    if (!counted_) {
        counted_ = true;
        ++numDangerous;
    }
    parkedAfterRetreat_ = false;
    BasicNinjaEnemy::commonInit();
    setScaleX(vX > 0 ? -1 : 1);
}

void SpecialSpawnEnemy::ffUpdate() {
    BasicNinjaEnemy::ffUpdate();
    if (isInCache || ended()) return;
    const double w = width();
    // The sign is forced, not flipped, so a monster still past the wall on the next frame is not
    // turned back into it. With a width of 60 the limits are x = 690 and x = 30.
    if (x() > 720 - w / 2) {
        vX = -std::abs(vX);
        setScaleX(-1);
    } else if (x() < w / 2) {
        vX = std::abs(vX);
        setScaleX(1);
    }
}

void SpecialSpawnEnemy::ffRetreat() {
    setY(y() + vY);
    vY += 2;
    if (y() > RETREAT_BOTTOM && !parkedAfterRetreat_) {
        parkedAfterRetreat_ = true;
        destroyAndPutIntoCache();
    }
}

void SpecialSpawnEnemy::commonDestroy() {
    // Remembered before the flag is cleared, so a second call cannot send the event again.
    const bool leaving = counted_;
    if (counted_) {
        counted_ = false;
        --numDangerous;
    }
    BasicNinjaEnemy::commonDestroy();
    if (!leaving || clearing_) return;
    if (numDangerous <= 0 && MainChar::instance && !MainChar::instance->jetpackCutDoor)
        EvntMed::inst().dispatchEvent(EventCache::event(BusEvents::SPAWN_SPECIAL_FINISH));
}

void SpecialSpawnEnemy::destroyOnEvent(vh::Event& event) {
    if (event.type() != BusEvents::DESTROY_ALL_CORE_CLIPS) {
        BasicNinjaEnemy::destroyOnEvent(event);
        return;
    }
    // The run's clearing is no end of the special wave: the spawners are being taken down.
    const bool outer = !clearing_;
    clearing_ = true;
    BasicNinjaEnemy::destroyOnEvent(event);
    // A nested call leaves the flag up for the outermost one to lower.
    if (outer) clearing_ = false;
}

}  // namespace varnholt
