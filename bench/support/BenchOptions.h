#pragma once

// The command line of a benchmark with its own main: "--name VALUE" options, flags and --help.
// Google Benchmark's own executables (BENCHMARK_MAIN) read theirs themselves.

#include <charconv>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/HeapTuning.h"

namespace vh::bench {

struct BenchOption {
    std::string name;   // "--speed"
    std::string value;  // what the value is called in the usage ("S"); empty for a flag
    std::string help;
    // Takes the value (a flag gets ""); false for a bad value.
    std::function<bool(const std::string&)> set;
};

// A setter that reads a whole number or a real into `out`, refusing text and values below `min`.
template <class T>
std::function<bool(const std::string&)> numberInto(T& out, T min) {
    return [&out, min](const std::string& v) {
        T parsed{};
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
        if (ec != std::errc() || end != v.data() + v.size() || parsed < min) return false;
        out = parsed;
        return true;
    };
}

inline std::function<bool(const std::string&)> textInto(std::string& out) {
    return [&out](const std::string& v) {
        out = v;
        return !v.empty();
    };
}

inline void printBenchUsage(std::FILE* to, std::string_view program, std::string_view about,
                            const std::vector<BenchOption>& options) {
    std::fprintf(to, "usage: %.*s [options]\n%.*s\n", int(program.size()), program.data(), int(about.size()),
                 about.data());
    for (const BenchOption& o : options) {
        const std::string left = o.value.empty() ? o.name : o.name + " " + o.value;
        std::fprintf(to, "  %-22s %s\n", left.c_str(), o.help.c_str());
    }
    std::fprintf(to, "  %-22s %s\n", "--help", "print this and exit");
}

// Reads the arguments. Nothing when the benchmark is to run; otherwise the exit status:
// 0 after --help (usage on stdout), 2 for an unknown option or a missing or bad value (said
// on stderr with the usage). First gives the process the game's heap settings.
inline std::optional<int> parseBenchOptions(int argc, char** argv, std::string_view program,
                                            std::string_view about, const std::vector<BenchOption>& options) {
    HeapTuning::apply();
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printBenchUsage(stdout, program, about, options);
            return 0;
        }
        const BenchOption* found = nullptr;
        for (const BenchOption& o : options)
            if (o.name == arg) found = &o;
        if (!found) {
            std::fprintf(stderr, "%.*s: unknown option \"%s\"\n", int(program.size()), program.data(), arg.c_str());
            ok = false;
        } else if (found->value.empty()) {
            found->set("");
        } else if (i + 1 >= argc) {
            std::fprintf(stderr, "%.*s: %s needs a value\n", int(program.size()), program.data(), arg.c_str());
            ok = false;
        } else if (!found->set(argv[++i])) {
            std::fprintf(stderr, "%.*s: bad value \"%s\" for %s\n", int(program.size()), program.data(), argv[i],
                         arg.c_str());
            ok = false;
        }
    }
    if (ok) return std::nullopt;
    printBenchUsage(stderr, program, about, options);
    return 2;
}

}  // namespace vh::bench
