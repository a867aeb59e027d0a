/*
 * Binds symbol names to the C++ classes that play them, so that a symbol can be created by its
 * name.
 */
#include "game/display/visualHelper/EffectClasses.h"

#include "game/display/visualHelper/ExplosionVisX.h"
#include "game/display/visualHelper/LifeBar.h"
#include "game/display/visualHelper/PtsClip.h"
#include "platform/symbols/ClassFactory.h"

namespace varnholt {

void EffectClasses::registerClasses() {
    // The factories only construct: none of them calls init or init2, so the code that receives
    // the object must still start it.
    vh::ClassFactory::registerClass("LifeBar", [] { return vh::make<LifeBar>(); });
    vh::ClassFactory::registerClass("MiniClip", [] { return vh::make<MiniClip>(); });
    vh::ClassFactory::registerClass("PtsClip", [] { return vh::make<PtsClip>(); });
    vh::ClassFactory::registerClass("PtsClipCash", [] { return vh::make<PtsClipCash>(); });
    vh::ClassFactory::registerClass("PtsClipHealth", [] { return vh::make<PtsClipHealth>(); });
    vh::ClassFactory::registerClass("ExplosionVisX", [] { return vh::make<ExplosionVisX>(); });
}

}  // namespace varnholt
