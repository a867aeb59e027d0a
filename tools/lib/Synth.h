#pragma once

#include "Rng.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace vhtools {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One sounding thing: a waveform with a pitch glide, an envelope, optional vibrato and
// a one-pole low-pass whose cut-off glides too.
struct Voice {
    Wave wave = Wave::Sine;
    double freq = 440;     // Hz at the start
    double freqEnd = 0;    // Hz at the end; 0 keeps `freq`
    double amp = 0.5;
    double attack = 0.005;  // s
    double decay = 0;       // s, time constant of the exponential fall after the attack; 0 holds
    double release = 0.02;  // s, linear fade at the end
    double vibratoHz = 0;
    double vibratoSemitones = 0;
    double duty = 0.5;      // square waves
    double cutoff = 0;      // Hz at the start; 0 = no low-pass
    double cutoffEnd = 0;   // Hz at the end; 0 keeps `cutoff`
    double highpass = 0;    // Hz; 0 = none
    double tremoloHz = 0;   // amplitude wobble
};

// A mono float mix at 44100 Hz. In loop mode everything written past the end wraps to
// the start, so a tail that runs over the loop point sounds at the loop's beginning and
// the loop plays without a seam.
class Synth {
public:
    static constexpr int kRate = 44100;

    Synth(double seconds, std::uint64_t seed, bool loop = false);
    explicit Synth(std::size_t samples, std::uint64_t seed, bool loop);

    void add(double start, double duration, const Voice& v);
    // A struck metal or glass sound: a few inharmonic partials that die away.
    void ring(double start, double duration, double freq, double amp);
    // Scales the mix so its loudest sample is `peak`.
    void normalize(double peak = 0.89);
    // Short fades at both ends so a one-shot sound starts and stops without a click.
    void fadeEdges(double seconds = 0.003);

    static double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

    double seconds() const { return static_cast<double>(mix_.size()) / kRate; }
    const std::vector<float>& samples() const { return mix_; }
    // 16-bit PCM, rounded and clamped.
    std::vector<std::int16_t> pcm() const;

private:
    std::vector<float> mix_;
    Rng rng_;
    bool loop_;
};

}  // namespace vhtools
