#pragma once

#include "game/gameplay/enemies/FloorBoss.h"

namespace varnholt {

class MainChar;

// A floor boss built on the monster kind `Base`, which it keeps for its movement and attacks:
// the speed spill on every hit that does not kill, and the floor's end at its death, resumed
// `ResumeDelay` frames later.
template <class Base, int ResumeDelay>
class FloorBossOf : public Base {
protected:
    void hurtFeedback(MainChar* attacker) override {
        if (attacker) this->spillCash(FloorBoss::spillFor(*this, *attacker));
        Base::hurtFeedback(attacker);
    }

public:
    void die(MainChar* attacker, bool fromBomb = false) override {
        FloorBoss::die(*this, [&] { Base::die(attacker, fromBomb); }, ResumeDelay);
    }
};

}  // namespace varnholt
