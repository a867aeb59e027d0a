#pragma once

// What the rendering benchmarks of a run share: the image archive option with its default
// beside the executable, and one frame timed in its two halves, simulation then rendering.

#include <chrono>
#include <filesystem>
#include <string>

#include "support/BenchOptions.h"

namespace varnholt::bench {

inline vh::bench::BenchOption archiveOption(std::string& into) {
    return {"--archive", "FILE", "the image archive (default assets/images.zip beside the executable)",
            vh::bench::textInto(into)};
}

// The archive given, or assets/images.zip beside the executable.
inline std::string archivePath(const char* argv0, const std::string& given) {
    if (!given.empty()) return given;
    return (std::filesystem::absolute(argv0).parent_path() / "assets" / "images.zip").string();
}

struct FrameTimes {
    double simulation = 0, rendering = 0;  // microseconds
};

template <class Step, class Render>
FrameTimes timeFrame(Step&& step, Render&& render) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    step();
    const auto t1 = Clock::now();
    render();
    const auto t2 = Clock::now();
    return {std::chrono::duration<double, std::micro>(t1 - t0).count(),
            std::chrono::duration<double, std::micro>(t2 - t1).count()};
}

}  // namespace varnholt::bench
