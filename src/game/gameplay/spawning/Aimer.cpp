#include "game/gameplay/spawning/Aimer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Rng.h"

namespace varnholt {

int Aimer::defaultRandomness = 7;

int Aimer::aimFor(double target, double spread, double lowest, double highest) {
    if (spread == 0) spread = defaultRandomness;
    const double top = std::trunc(std::min(target + spread, highest));
    const double bottom = std::floor(std::max(lowest, target - spread));
    auto weight = [&](double v) { return std::max(1.0, spread - std::abs(v - target)); };

    // Two walks over the same candidates, in descending order: the first sums the weights,
    // the second finds the range that holds the draw. Empty ranges are dropped. Ranges end at
    // whole numbers while the draw runs up to the exact total, so a draw in the fraction past
    // the last range belongs to the last kept candidate, never to ticket 0 (which would bring
    // the tower's first wave back high up).
    double total = 0;
    for (double v = top - 1; v >= bottom; --v) total += weight(v);
    const double q = vh::Rng::next() * total;
    double running = 0;
    double lastKept = 0;
    bool kept = false;
    for (double v = top - 1; v >= bottom; --v) {
        const double start = std::floor(running);
        running += weight(v);
        const double end = std::floor(running);
        if (start == end) continue;
        if (start <= q && q <= end) return static_cast<int>(v);
        lastKept = v;
        kept = true;
    }
    return kept && q >= 0 ? static_cast<int>(lastKept) : 0;
}

}  // namespace varnholt
