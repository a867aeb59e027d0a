#pragma once

// Median and 99th percentile of a benchmark's frame times, against the 22.2 ms frame at 45
// frames per second.

#include <algorithm>
#include <cstdio>
#include <vector>

namespace varnholt::bench {

constexpr double FRAME_US = 1e6 / 45;

struct Spread {
    double median = 0, p99 = 0;
};

inline Spread spread(std::vector<double> us) {
    if (us.empty()) return {};
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)]};
}

// Prints one line: "simulation   median ... us   p99 ... us   (p99 = ... % of the 45 fps frame)".
inline Spread report(const char* what, std::vector<double> us) {
    const Spread s = spread(std::move(us));
    std::printf("%-12s median %8.1f us   p99 %8.1f us   (p99 = %.1f %% of the 45 fps frame)\n", what, s.median, s.p99,
                100 * s.p99 / FRAME_US);
    return s;
}

}  // namespace varnholt::bench
