/*
 * Gets both shots from `aimTarget`, which gives the side diagonal unless `shootStrait` is set.
 * That flag serves one call and clears itself, so each volley starts with the diagonal again.
 */
#include "game/gameplay/enemies/real/SideStraitThrowDouble.h"

namespace varnholt {

void SideStraitThrowDouble::commonInit() {
    shootLeft = !faceSpawnSide();
    ShootingEnemy::commonInit();
}

void SideStraitThrowDouble::shoot() {
    if (isDead) return;
    playShootFrame();
    vh::Point v = aimTarget();
    shootProjectile(v.x, v.y, requiredMuzzle(MUZZLE));
    // Set just before the second aim; another `aimTarget` call in between would use it up.
    shootStrait = true;
    v = aimTarget();
    shootProjectile(v.x, v.y, requiredMuzzle(SideThrowDouble::MUZZLE2));
    shootVerif();
}

vh::Point SideStraitThrowDouble::aimTarget(double) {
    const double s = projectileSpeed;
    if (shootStrait) {
        shootStrait = false;
        return {0, -s};
    }
    return {(shootLeft ? -SideThrowDouble::LEFT_X : SideThrowDouble::RIGHT_X) * s, -SideThrowDouble::UP * s};
}

vh::Point SideStraitThrowDouble::aimTarget(double angle, vh::Point) { return aimTarget(angle); }

}  // namespace varnholt
