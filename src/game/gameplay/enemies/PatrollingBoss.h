#pragma once

#include "game/gameplay/enemies/BossPatrol.h"
#include "game/gameplay/enemies/FloorBossOf.h"

namespace varnholt {

// A floor boss on the monster kind `Base` that also patrols the lower screen: the patrol runs
// before the kind's own frame update.
template <class Base, int ResumeDelay>
class PatrollingBoss : public FloorBossOf<Base, ResumeDelay> {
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

private:
    BossPatrol patrol_;
};

}  // namespace varnholt
