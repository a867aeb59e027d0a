#pragma once

#include <cstdint>
#include <string_view>

namespace vhtools {

// Deterministic random numbers for the generators (SplitMix64). Seeded from a name
// so that every picture draws the same numbers whatever order the pictures are made in;
// the standard distributions are avoided on purpose, their output differs between
// standard libraries.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    explicit Rng(std::string_view name, std::uint64_t salt = 0) : state_(hash(name) ^ (salt * 0x9E3779B97F4A7C15ull)) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Whole number in [lo, hi].
    int between(int lo, int hi) { return lo + static_cast<int>(unit() * (hi - lo + 1)); }
    bool chance(double p) { return unit() < p; }

    static std::uint64_t hash(std::string_view s) {
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
        return h;
    }

private:
    std::uint64_t state_;
};

}  // namespace vhtools
