#pragma once

#include "game/gameplay/enemies/BossPatrol.h"
#include "game/gameplay/enemies/FloorBoss.h"

namespace varnholt {

class MainChar;

// A floor boss built on the monster kind `Base` that patrols the lower screen: the patrol
// before the kind's own frame update, the speed spill on every hit that does not kill, and the
// floor's end at its death, resumed `ResumeDelay` frames later.
template <class Base, int ResumeDelay>
class PatrollingBoss : public Base {
public:
    explicit PatrollingBoss(const BossPatrol::Limits& limits) : patrol_(limits) { patrol_.start(*this, FIRST_PICK); }
    const BossPatrol& patrol() const { return patrol_; }

protected:
    // The countdown's first pick comes in the second frame update.
    static constexpr int FIRST_PICK = 2;

    void ffUpdate() override {
        patrol_.step(*this);
        Base::ffUpdate();
    }
    void hurtFeedback(MainChar* attacker) override {
        if (attacker) this->spillCash(FloorBoss::spillFor(*this, *attacker));
        Base::hurtFeedback(attacker);
    }
    void die(MainChar* attacker, bool fromBomb = false) override {
        FloorBoss::die(*this, [&] { Base::die(attacker, fromBomb); }, ResumeDelay);
    }

private:
    BossPatrol patrol_;
};

}  // namespace varnholt
