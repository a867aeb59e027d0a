#pragma once

#include <functional>

namespace varnholt {

class BasicNinjaEnemy;
class MainChar;

// What every boss class shares on top of the monster kind it is built on: the climbing speed
// spilled on each hit that does not kill, and the end of a floor when a floor boss dies.
class FloorBoss {
public:
    // The boss floor's resume comes this many frames after the death.
    static constexpr int SHORT_RESUME = 60;
    static constexpr int LONG_RESUME = 70;

    // The speed given for a hit: 0.9 * cashToGive over the hit's divisor, rounded half up,
    // plus the knight's luck.
    static int spillShare(int cashToGive, double defense, int damage, int luck);
    // The same for `boss` against the run's knight (the attacker's own numbers without one).
    static int spillFor(const BasicNinjaEnemy& boss, const MainChar& attacker);

    // A floor boss's death: clears the boss flag before `inheritedDeath` runs (so the floor's
    // pending drops fall at the boss), arms the resume, starts the cut-scene and counts the
    // kill. A boss already dead or parked ends nothing a second time.
    static void die(BasicNinjaEnemy& boss, const std::function<void()>& inheritedDeath, int resumeDelay);
    // The floor resume: the progression monitor, the zone change, the background, the
    // spawners, in that order.
    static void startSpawn();
};

}  // namespace varnholt
