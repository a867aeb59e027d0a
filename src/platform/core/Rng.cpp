/*
 * Draws come from the script while it lasts and from the seeded Mersenne Twister after that.
 */
#include "platform/core/Rng.h"

#include <cassert>

namespace vh {

double Rng::nextDouble() {
    if (!script_.empty()) {
        double v = script_.front();
        script_.pop_front();
        return v;
    }
    // The shift keeps 53 bits, all that a double holds exactly, so the largest result is 1 -
    // 2^-53, still below 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void Rng::reseed(std::uint64_t seed) {
    engine_.seed(seed);
    script_.clear();
}

void Rng::setScript(std::vector<double> values) {
#ifndef NDEBUG
    for (double v : values) assert(v >= 0.0 && v < 1.0);
#endif
    script_.assign(values.begin(), values.end());
}

Rng& Rng::global() {
    static Rng instance;
    return instance;
}

}  // namespace vh
