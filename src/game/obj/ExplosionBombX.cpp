/*
 * Places and starts a fresh bomb blast, which runs init() before Bomb::givePower() fills in its
 * damage, level and master.
 */
#include "game/obj/ExplosionBombX.h"

#include "game/SwcDefine.h"

namespace varnholt {

vh::Ref<ExplosionBombX> ExplosionBombX::instanciateOne(double x, double y, vh::DisplayObjectContainer& container) {
    auto blast = std::dynamic_pointer_cast<ExplosionBombX>(SwcDefine::makeDrawnClass(DRAWN_CLASS));
    if (!blast) blast = vh::make<ExplosionBombX>();
    container.addChild(blast);
    blast->setX(x);
    blast->setY(y);
    blast->init();
    blast->playFrom(1);
    return blast;
}

void ExplosionBombX::destroyOnEvent(vh::Event&) {
    // A blast that has already ended ignores a late event.
    if (!ended()) destroy();
}

}  // namespace varnholt
