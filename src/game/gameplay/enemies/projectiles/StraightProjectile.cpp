/*
 * Adds a second move after the base step's own and returns false once the shot is parked, so a
 * subclass leaves it alone.
 */
#include "game/gameplay/enemies/projectiles/StraightProjectile.h"

namespace varnholt {

bool StraightProjectile::straightStep() {
    BasicProjectile::ffUpdate();
    if (isInCache) return false;
    if ((y() > 600 && vY > 0) || (y() < -120 && vY < 0) || x() > 760 || x() < -40) {
        outOfScreen();
        return false;
    }
    setX(x() + vX);
    setY(y() + vY);
    return true;
}

void StraightProjectile::ffUpdate() { straightStep(); }

}  // namespace varnholt
