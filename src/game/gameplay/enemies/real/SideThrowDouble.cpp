/*
 * Builds both velocities directly from the current speed, without `aimTarget`: speed 10 gives
 * (-6.5, -6.5) and (7, -6.5), so the right shot is slightly flatter and faster.
 */
#include "game/gameplay/enemies/real/SideThrowDouble.h"

namespace varnholt {

void SideThrowDouble::shoot() {
    if (isDead) return;
    playShootFrame();
    const double s = projectileSpeed;
    shootProjectile(-LEFT_X * s, -UP * s, requiredMuzzle(MUZZLE));
    shootProjectile(RIGHT_X * s, -UP * s, requiredMuzzle(MUZZLE2));
    shootVerif();
}

vh::Point SideThrowDouble::aimTarget(double) {
    return {(shootLeft ? -LEFT_X : RIGHT_X) * projectileSpeed, -UP * projectileSpeed};
}

vh::Point SideThrowDouble::aimTarget(double angle, vh::Point) { return aimTarget(angle); }

}  // namespace varnholt
