#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <vector>

namespace vh {

// The game's one source of random draws. Every draw of the game goes through Rng::next(), so
// a run replays from its seed: the sequence for a seed is the same on every platform and
// compiler (mt19937_64 is fixed by the standard, and the double is made from its top 53 bits
// here rather than by a library distribution, whose output is implementation-defined).
//
// Tests replace the draws by a script: the scripted values come out first, in order, and the
// seeded sequence resumes when they run out. Game thread only.
class Rng {
public:
    static constexpr std::uint64_t DEFAULT_SEED = 20260101;

    explicit Rng(std::uint64_t seed = DEFAULT_SEED) : engine_(seed) {}

    // A uniform double in [0, 1). Cheap, never allocates unless a script is set.
    double nextDouble();
    // The next 64 raw bits of the seeded sequence (scripts do not apply).
    std::uint64_t nextBits() { return engine_(); }
    void reseed(std::uint64_t seed);
    void setScript(std::vector<double> values);
    std::size_t scriptLeft() const { return script_.size(); }

    // The global generator of the game.
    static Rng& global();
    static double next() { return global().nextDouble(); }
    // Restarts the global generator on this seed (the command line's --seed) and drops a script.
    static void seed(std::uint64_t seed) { global().reseed(seed); }
    // Makes the global generator return these values next. Each must lie in [0, 1).
    static void script(std::initializer_list<double> values) { global().setScript(values); }
    static void script(std::vector<double> values) { global().setScript(std::move(values)); }

private:
    std::mt19937_64 engine_;
    std::deque<double> script_;
};

}  // namespace vh
