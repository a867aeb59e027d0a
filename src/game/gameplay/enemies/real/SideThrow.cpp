/*
 * Fixes the side before the base setup and ignores the requested angle: at speed 10, a right-half
 * spawn aims at (-6.5, -6.5).
 */
#include "game/gameplay/enemies/real/SideThrow.h"


namespace varnholt {

void SideThrow::commonInit() {
    shootLeft = !faceSpawnSide();
    ShootingEnemy::commonInit();
}

vh::Point SideThrow::aimTarget(double) {
    return {(shootLeft ? -DIAGONAL : DIAGONAL) * projectileSpeed, -DIAGONAL * projectileSpeed};
}

vh::Point SideThrow::aimTarget(double angle, vh::Point) { return aimTarget(angle); }

}  // namespace varnholt
