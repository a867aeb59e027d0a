#pragma once

namespace varnholt {

// Draws a whole number just below a target, weighted toward it: the timeline spawners aim
// their ticket at the run's progress with it, so a pick lags the distance and favours the
// entries just behind it.
class Aimer {
public:
    // The spread used when a spread of 0 is given.
    static int defaultRandomness;

    // The candidates are the whole numbers from trunc(min(target + spread, highest)) - 1 down
    // to floor(max(lowest, target - spread)); each weighs max(1, spread - |v - target|) and one
    // is drawn by weight (one draw), the larger on a shared bound. 0 when there is none.
    // Costs one step per candidate and allocates nothing.
    static int aimFor(double target, double spread = 0, double lowest = -100000, double highest = 100000);
};

}  // namespace varnholt
