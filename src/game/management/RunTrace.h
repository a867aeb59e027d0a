#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vh {
class Event;
}

namespace varnholt {

// The run trace: JSON Lines of a run's state and events, for tests, plots and soak runs
// (docs/run-trace.md has the format). While a run is set up (from newSession to the end of
// its clearing) it writes one state object every `every` display frames and one object per
// bus event as it happens.
//
// The state line costs a walk over the game layer's children and one formatted write; no
// line is written on the other frames, so the trace can stay on in benchmarks. Game thread
// only.
class RunTrace {
public:
    using FrameNumber = std::function<std::uint64_t()>;

    // Starts tracing into `path` ("-": standard output), replacing any earlier trace. A file
    // that cannot be opened is named on stderr and gives false; nothing is traced then.
    static bool open(const std::string& path, int every, FrameNumber frameNumber);
    // Flushes and closes; the bus is no longer observed.
    static void close();
    static bool active();

    // The end of a display frame: the state line, on every `every`-th frame of a run.
    static void endOfFrame();
    // One line for a bus event of the run.
    static void busEvent(const vh::Event& event);

    // The state line of this moment, without its newline.
    static std::string stateLine(std::uint64_t frame);
};

}  // namespace varnholt
