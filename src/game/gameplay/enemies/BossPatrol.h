#pragma once

#include "platform/geom/Point.h"

namespace varnholt {

class BasicNinjaEnemy;

// The patrol of the bosses that roam the lower part of the screen: every `period` frames a
// point near one side wall is picked, and the boss is pushed towards where that point was at
// the pick (the offset is not followed as the boss moves), down while it is above its floor
// line. Crossing a turn point only decides the side of the next pick.
class BossPatrol {
public:
    struct Limits {
        double setLeftAbove;      // goingLeft := true when x is above this
        double clearLeftBelow;    // goingLeft := false when x is below this
        int period;               // frames between picks
        double moveDownBelowY;    // pushed down only while y is below this ...
        double targetYAbove;      // ... and the target's y offset above this
        double maxWantedSpeed;    // the horizontal speed cap
    };

    static constexpr double FACING_SCALE = 0.7;

    explicit BossPatrol(const Limits& limits);

    bool goingLeft = false;
    vh::Point target;
    int curDirChange = 0;
    int maxDirChange;

    // At construction: the speed cap and a first target picked from the origin; the first
    // countdown pick comes in the frame update `firstPickIn`.
    void start(BasicNinjaEnemy& boss, int firstPickIn);
    // One frame of the patrol, before the boss's inherited frame update.
    void step(BasicNinjaEnemy& boss);
    // Picks the next target (and a random push for this frame).
    void getNewTarget(BasicNinjaEnemy& boss);

    const Limits& limits() const { return limits_; }

private:
    Limits limits_;
};

}  // namespace varnholt
