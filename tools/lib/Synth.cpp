/*
 * Mixes voices sample by sample into a float buffer and converts it to PCM. Calls to add and ring
 * accumulate, and levelling and fading then work on the whole mix, so they belong after the last
 * voice. Noise draws from one shared generator, which makes the order of noisy voices part of the
 * result.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace vhtools {

Synth::Synth(double seconds, std::uint64_t seed, bool loop)
    : Synth(static_cast<std::size_t>(std::lround(seconds * kRate)), seed, loop) {}

Synth::Synth(std::size_t samples, std::uint64_t seed, bool loop) : mix_(samples, 0.0f), rng_(seed), loop_(loop) {}

void Synth::add(double start, double duration, const Voice& v) {
    const auto first = static_cast<long>(std::lround(start * kRate));
    const auto count = static_cast<long>(std::lround(duration * kRate));
    const long size = static_cast<long>(mix_.size());
    // The empty-buffer check also protects the modulo used for looping.
    if (count <= 0 || size == 0) return;
    const double f1 = v.freqEnd > 0 ? v.freqEnd : v.freq;
    const double c1 = v.cutoffEnd > 0 ? v.cutoffEnd : v.cutoff;
    double phase = 0, lp = 0, hpIn = 0, hpOut = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = static_cast<double>(i) / count;
        // The glide is geometric, so it moves evenly in musical pitch: 400 to 100 Hz passes 200 Hz
        // halfway. The start frequency must be above zero, even for noise.
        double f = v.freq * std::pow(f1 / v.freq, u);
        if (v.vibratoHz > 0) f *= std::pow(2.0, v.vibratoSemitones * std::sin(2 * M_PI * v.vibratoHz * t) / 12.0);
        // Phase is accumulated rather than computed from time, so a changing pitch bends the wave
        // without jumps.
        phase += f / kRate;
        phase -= std::floor(phase);
        double s = 0;
        switch (v.wave) {
            case Wave::Sine: s = std::sin(2 * M_PI * phase); break;
            case Wave::Square: s = phase < v.duty ? 0.7 : -0.7; break;
            case Wave::Saw: s = 2 * phase - 1; break;
            case Wave::Triangle: s = 4 * std::abs(phase - 0.5) - 1; break;
            case Wave::Noise: s = rng_.unit() * 2 - 1; break;
        }
        if (v.cutoff > 0) {
            const double fc = v.cutoff * std::pow(c1 / v.cutoff, u);
            // One-pole low-pass whose coefficient follows the gliding cut-off. The high-pass after
            // it works on the filtered signal.
            lp += (1 - std::exp(-2 * M_PI * fc / kRate)) * (s - lp);
            s = lp;
        }
        if (v.highpass > 0) {
            const double a = 1 / (1 + 2 * M_PI * v.highpass / kRate);
            hpOut = a * (hpOut + s - hpIn);
            hpIn = s;
            s = hpOut;
        }
        double env = 1;
        if (t < v.attack) env = t / v.attack;
        else if (v.decay > 0) env = std::exp(-(t - v.attack) / v.decay);
        // The release multiplies the envelope so far, so it still reaches zero when it overlaps
        // the attack or decay.
        const double left = duration - t;
        if (left < v.release) env *= std::max(0.0, left / v.release);
        if (v.tremoloHz > 0) env *= 0.65 + 0.35 * std::sin(2 * M_PI * v.tremoloHz * t);
        long at = first + i;
        // The second modulo handles negative starts: -1 lands on the last sample.
        if (loop_) at = ((at % size) + size) % size;
        else if (at < 0 || at >= size) continue;
        mix_[static_cast<std::size_t>(at)] += static_cast<float>(s * env * v.amp);
    }
}

void Synth::ring(double start, double duration, double freq, double amp) {
    const double partials[][2] = {{1.0, 1.0}, {2.76, 0.5}, {5.4, 0.25}, {8.93, 0.12}};
    for (const auto& p : partials) {
        Voice v;
        v.freq = freq * p[0];
        v.amp = amp * p[1];
        v.attack = 0.002;
        // Higher partials die sooner: over 1.2 s the time constants run from 0.4 s down to about
        // 0.11 s.
        v.decay = duration / (2 + p[0]);
        v.release = duration * 0.2;
        add(start, duration, v);
    }
}

void Synth::normalize(double peak) {
    float top = 0;
    for (float s : mix_) top = std::max(top, std::abs(s));
    // A silent mix is left alone, avoiding a division by zero.
    if (top <= 0) return;
    const float k = static_cast<float>(peak / top);
    for (float& s : mix_) s *= k;
}

void Synth::fadeEdges(double seconds) {
    // Capped at half the mix so the two fades never overlap. The default 0.003 s is 132 samples.
    const auto n = std::min(mix_.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        mix_[i] *= k;
        mix_[mix_.size() - 1 - i] *= k;
    }
}

std::vector<std::int16_t> Synth::pcm() const {
    std::vector<std::int16_t> out(mix_.size());
    for (std::size_t i = 0; i < mix_.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp<long>(std::lround(mix_[i] * 32767.0), -32768, 32767));
    return out;
}

}  // namespace vhtools
