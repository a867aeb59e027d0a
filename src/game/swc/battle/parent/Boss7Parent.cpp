/*
 * Scripts the idle and shooting poses and replaces the aimed shot by one of fixed velocity.
 */
#include "game/swc/battle/parent/Boss7Parent.h"

namespace varnholt {

void Boss7Parent::onSymbolBuilt() {
    PatrollingBoss::onSymbolBuilt();
    setFrameScript(9, [this] { stop(); });
    setFrameScript(29, [this] { playFrom("prepShoot"); });
    setFrameScript(44, [this] { playFrom("idle"); });
    setFrameScript(45, [this] { stop(); });
}

void Boss7Parent::shoot() {
    if (isDead) return;
    playShootFrame();
    // From (300, 200) the shot starts at (310, 190) and flies by (2, -2).
    shootProjectile(SHOT_VX, SHOT_VY, vh::Point(x() + SHOT_DX, y() + SHOT_DY));
    shootVerif();
}

}  // namespace varnholt
