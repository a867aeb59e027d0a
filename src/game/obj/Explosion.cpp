#include "game/obj/Explosion.h"

#include "game/gameplay/controllable/MainChar.h"
#include "game/gameplay/enemies/BasicNinjaEnemy.h"

namespace varnholt {

Explosion::Explosion() { isStatic = false; }

MainChar* Explosion::myMaster() const {
    // The knight of an ended run is gone; never hand out a pointer to him.
    return myMaster_ && myMaster_ == MainChar::instance ? myMaster_ : nullptr;
}

double Explosion::amountFor(double defense) const {
    double divisor = defense - damage + 1;
    if (!(divisor > 0)) divisor = 1;
    return 1 / (divisor / bombLevel);
}

void Explosion::hurtThis(BasicNinjaEnemy& monster) { monster.hurt(amountFor(monster.defense), myMaster(), true, fromBomb); }

}  // namespace varnholt
