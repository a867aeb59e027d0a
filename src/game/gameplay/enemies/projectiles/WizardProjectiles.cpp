/*
 * Turns a ball index into a child name and looks it up at each call, so no marker is held.
 */
#include "game/gameplay/enemies/projectiles/WizardProjectiles.h"

namespace varnholt {

WizardProjectiles::WizardProjectiles() { isStatic = false; }

vh::Ref<vh::DisplayObject> WizardProjectiles::marker(int index) const { return getChildByName(markerName(index)); }

}  // namespace varnholt
