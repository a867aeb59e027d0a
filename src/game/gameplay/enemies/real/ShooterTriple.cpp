/*
 * Works out three velocities once in `init` and fires them unchanged on each shot, so neither the
 * knight's position nor a later change of `projectileSpeed` affects them.
 */
#include "game/gameplay/enemies/real/ShooterTriple.h"

namespace varnholt {

void ShooterTriple::init() {
    ShootingEnemy::init();
    aimForOpponent = false;
    // Scaled before the three aims are taken, so that they carry the lower speed.
    projectileSpeed *= SPEED_FACTOR;
    speeds1 = ShootingEnemy::aimTarget(-135);
    speeds2 = ShootingEnemy::aimTarget(-45);
    speeds3 = ShootingEnemy::aimTarget(-90);
}

void ShooterTriple::shoot() {
    if (isDead) return;
    playShootFrame();
    shootProjectile(speeds1.x, speeds1.y, requiredMuzzle(MUZZLE));
    shootProjectile(speeds2.x, speeds2.y, requiredMuzzle(MUZZLE2));
    shootProjectile(speeds3.x, speeds3.y, requiredMuzzle(MUZZLE3));
    shootVerif();
}

}  // namespace varnholt
