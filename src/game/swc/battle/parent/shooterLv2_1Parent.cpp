/*
 * Turns the drawn timeline into self-repeating idle and wind-up loops, so only a jump made
 * elsewhere leads from idle to the wind-up or on to the throw.
 */
#include "game/swc/battle/parent/shooterLv2_1Parent.h"

namespace varnholt {

shooterLv2_1Parent::shooterLv2_1Parent() {
    setScaleX(SCALE);
    setScaleY(SCALE);
}

void shooterLv2_1Parent::onSymbolBuilt() {
    SideStraitThrowDouble::onSymbolBuilt();
    setFrameScript(IDLE_END, [this] { playFrom("idle"); });
    setFrameScript(PREP_END, [this] { playFrom("prepShoot"); });
    setFrameScript(SHOOT_END, [this] { playFrom("idle"); });
    setFrameScript(LAST, [this] { stop(); });
}

}  // namespace varnholt
