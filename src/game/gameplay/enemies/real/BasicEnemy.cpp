/*
 * Sets the facing once from the launch velocity, then checks for the falling pose after each base
 * step, unless that step parked or ended the monster.
 */
#include "game/gameplay/enemies/real/BasicEnemy.h"

namespace varnholt {

void BasicEnemy::commonInit() {
    BasicNinjaEnemy::commonInit();
    setScaleX(vX > 0 ? -SCALE : SCALE);
    playFrom(1);
}

void BasicEnemy::ffUpdate() {
    BasicNinjaEnemy::ffUpdate();
    if (isInCache || ended()) return;
    if (vY > 0 && frameOfLabel("goingDown") > 0) stopAt("goingDown");
}

}  // namespace varnholt
