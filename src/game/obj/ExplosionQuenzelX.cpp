/*
 * Hands out strike blasts, taking a parked one from a shared pool before making a new one. A blast
 * is parked by similiDestroy() and comes back through similiInit(), which restarts its timeline.
 */
#include "game/obj/ExplosionQuenzelX.h"

#include "game/BusEvents.h"
#include "game/SwcDefine.h"

namespace varnholt {

std::vector<vh::Ref<ExplosionQuenzelX>> ExplosionQuenzelX::cache;

vh::Ref<ExplosionQuenzelX> ExplosionQuenzelX::instanciateOne(double x, double y, vh::DisplayObjectContainer& container) {
    while (!cache.empty() && cache.back()->ended()) cache.pop_back();
    vh::Ref<ExplosionQuenzelX> blast;
    const bool reused = !cache.empty();
    if (reused) {
        blast = cache.back();
        cache.pop_back();
    } else {
        blast = std::dynamic_pointer_cast<ExplosionQuenzelX>(SwcDefine::makeDrawnClass(DRAWN_CLASS));
        if (!blast) blast = vh::make<ExplosionQuenzelX>();
    }
    container.addChild(blast);
    blast->setX(x);
    blast->setY(y);
    // The position must be set first, because similiInit() adds its offset to it: a request at y
    // 100 puts a revived blast at 120.
    if (reused) {
        blast->similiInit();
    } else {
        blast->init();
        blast->playFrom(1);
    }
    return blast;
}

void ExplosionQuenzelX::destroyOnEvent(vh::Event& event) {
    if (ended()) return;
    if (event.type() == BusEvents::DESTROY_ALL_CORE_CLIPS) {
        destroy();
        cache.clear();
    } else {
        similiDestroy();
    }
}

void ExplosionQuenzelX::similiDestroy() {
    // A blast already parked is not pushed again, or two requests could be given the same one.
    if (isInCache || ended()) return;
    Explosion::similiDestroy();
    stop();
    cache.push_back(std::static_pointer_cast<ExplosionQuenzelX>(self()));
}

void ExplosionQuenzelX::similiInit() {
    Explosion::similiInit();
    playFrom(1);
    setY(y() + REVIVE_OFFSET_Y);
}

}  // namespace varnholt
