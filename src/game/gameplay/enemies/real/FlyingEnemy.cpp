/*
 * A spawn x below 0 counts as the left wall and mirrors the drawing.
 */
#include "game/gameplay/enemies/real/FlyingEnemy.h"

namespace varnholt {

void FlyingEnemy::commonInit() {
    BasicNinjaEnemy::commonInit();
    setScaleX(x() < 0 ? -SCALE : SCALE);
    playFrom(1);
}

}  // namespace varnholt
