/*
 * Bends the straight flight upward, leaving a shot parked this frame untouched.
 */
#include "game/gameplay/enemies/projectiles/WizardProjectile.h"

namespace varnholt {

void WizardProjectile::ffUpdate() {
    if (straightStep()) vY -= LIFT;
}

}  // namespace varnholt
