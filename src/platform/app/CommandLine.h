#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace vh {

// The executable's options (docs/command-line.md). Parsing reports every bad option on
// the error stream and refuses the command line as a whole.
struct CommandLine {
    static constexpr std::uint64_t DEFAULT_HEADLESS_FRAMES = 450;
    // 2026-01-01T00:00:00Z: the wall clock of a headless run unless --start-time says otherwise.
    static constexpr std::int64_t DEFAULT_START_TIME_MS = 1767225600000;

    bool headless = false;
    // At least 1 when given. 0, not given: until the game quits (window runs); headless runs
    // default to DEFAULT_HEADLESS_FRAMES.
    std::uint64_t frames = 0;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string inputFile;
    int screenshotEvery = 0;
    std::string outDir;
    bool showZones = false;
    std::int64_t startTimeMs = DEFAULT_START_TIME_MS;
    // The game plays itself (a test and benchmark driver).
    bool autoplay = false;
    // With autoplay: the number of runs after which the program ends; 0: no limit.
    int runs = 0;
    // With autoplay: the relive offer is bought while the player's gold pays for it.
    bool buyRelives = false;
    std::string traceFile;
    // The trace's state line comes every traceEvery frames of a run.
    int traceEvery = 1;
    // A line of the game's status each time it changes (drivers that play from outside).
    std::string statusFile;
    std::string symbolsDir;
    std::string assetsDir;
    std::string fontFile;
    int width = 800;
    int height = 480;
    // Base address of the game server, http:// or https://; empty: nothing is sent.
    std::string serverUrl;
    // The device the run stands in for ("android", "ios", "desktop") and single device facts
    // (NAME=VALUE, in order), so the platform-specific paths can be exercised.
    std::string devicePreset;
    std::vector<std::pair<std::string, std::string>> deviceFacts;
    // "story" or "endless": a run started right after start-up, as the preparation screen
    // starts one (a test entry point); empty: none.
    std::string startRun;
    // The platform's demo scene instead of the game (a test of the display runtime).
    bool demoScene = false;
    bool help = false;

    // Returns nothing when an option is unknown, lacks its value or has a bad value. Options
    // that are valid but do nothing together (--out without --screenshot-every) get a
    // warning on the error stream.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::ostream& errors);
    static void printUsage(std::ostream& out);
};

}  // namespace vh
