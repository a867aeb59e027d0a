/*
 * Recycles explosion looks through one shared stack: a request takes the last parked look or makes
 * a new one, and parking stops a look and pushes it back.
 */
#include "game/display/visualHelper/ExplosionVisX.h"

#include "game/BusEvents.h"

namespace varnholt {

std::vector<vh::Ref<ExplosionVisX>> ExplosionVisX::cache;
std::function<vh::Ref<ExplosionVisX>()> ExplosionVisX::maker;

ExplosionVisX::ExplosionVisX() { isStatic = false; }

vh::Ref<ExplosionVisX> ExplosionVisX::instanciateOne(double x, double y, vh::DisplayObjectContainer& container) {
    vh::Ref<ExplosionVisX> look;
    bool reused = false;
    // A parked look that was destroyed directly cannot come back into play.
    while (!cache.empty() && cache.back()->ended()) cache.pop_back();
    if (!cache.empty()) {
        look = cache.back();
        cache.pop_back();
        reused = true;
    } else {
        look = maker ? maker() : nullptr;
        if (!look) look = vh::make<ExplosionVisX>();
    }
    // The look is attached and placed before either init runs, so both start it where it will be
    // seen.
    container.addChildAt(look, 0);
    look->setX(x);
    look->setY(y);
    if (reused) look->similiInit();
    else look->init();
    return look;
}

void ExplosionVisX::destroyOnEvent(vh::Event& e) {
    if (ended()) return;
    if (e.type() == BusEvents::DESTROY_ALL_CORE_CLIPS) {
        destroy();
        cache.clear();
    } else {
        // Any other event that reaches this handler only parks the look for reuse.
        similiDestroy();
    }
}

void ExplosionVisX::similiDestroy() {
    // Parking a look twice would put it in the pool twice and hand it to two callers.
    if (isInCache || ended()) return;
    AvatarizedInstantiatedBeign::similiDestroy();
    stop();
    cache.push_back(std::static_pointer_cast<ExplosionVisX>(self()));
}

void ExplosionVisX::similiInit() {
    AvatarizedInstantiatedBeign::similiInit();
    playFrom(1);
}

}  // namespace varnholt
