/*
 * Builds short tunes from note tables. A name selects a song, its chord count fixes the length in
 * samples, and one routine lays bass, pad, arpeggio, optional drums and melody into the same
 * synthesiser by start time, after which the mix is levelled. Bars and melody are timed
 * separately, both from zero, so the melody's beats have to add up to the bars: each of the three
 * songs has four chords and 16 beats.
 */
#include "MusicLoops.h"

#include <array>
#include <vector>

namespace vhtools {

namespace {

struct Song {
    int samplesPerBeat;  // 44100 * 60 / bpm, a whole number
    std::vector<std::array<double, 3>> chords;  // one chord (three MIDI notes) per bar
    std::vector<std::pair<double, double>> melody;  // (MIDI note or 0 for a rest, beats)
    Wave lead;
    Wave arp;
    bool bells;
    bool drums;
};

constexpr int kBeatsPerBar = 4;

void play(Synth& s, const Song& song) {
    const double beat = static_cast<double>(song.samplesPerBeat) / Synth::kRate;
    const double bar = beat * kBeatsPerBar;
    for (std::size_t b = 0; b < song.chords.size(); ++b) {
        const auto& c = song.chords[b];
        const double t = b * bar;
        // Bass: root on every beat, octave up on the off-beats.
        for (int k = 0; k < kBeatsPerBar * 2; ++k) {
            // The root drops two octaves: 60 becomes 36 on the beat and 48 between beats.
            Voice bass{.wave = Wave::Triangle, .freq = Synth::midi(c[0] - 24 + (k % 2 ? 12 : 0)), .amp = k % 2 ? 0.18 : 0.3, .decay = beat * 0.6, .release = 0.03};
            s.add(t + k * beat / 2, beat / 2, bass);
        }
        // Chord pad held through the bar.
        for (double n : c) {
            Voice pad{.wave = Wave::Square, .freq = Synth::midi(n - 12), .amp = 0.05, .attack = 0.08, .release = 0.12, .duty = 0.5, .cutoff = 900};
            s.add(t, bar, pad);
        }
        // Arpeggio of the chord in eighths, up and back down.
        const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int k = 0; k < 8; ++k) {
            // Bell songs play the second half of the pattern an octave up, so the chord 64, 67, 71
            // runs 64, 67, 71, 67, 76, 79, 83, 79.
            Voice a{.wave = song.arp, .freq = Synth::midi(c[order[k]] + (k >= 4 && song.bells ? 12 : 0)), .amp = song.bells ? 0.16 : 0.12, .decay = song.bells ? beat * 0.9 : beat * 0.35, .release = song.bells ? beat : 0.03};
            s.add(t + k * beat / 2, song.bells ? beat * 1.5 : beat / 2, a);
            if (song.bells) {
                // The same voice is reused as a quieter overtone at twice the frequency, so this
                // must come after the main note is added.
                a.freq *= 2.0;
                a.amp *= 0.3;
                s.add(t + k * beat / 2, beat, a);
            }
        }
        if (song.drums) {
            for (int k = 0; k < kBeatsPerBar; ++k) {
                const double bt = t + k * beat;
                if (k % 2 == 0) {
                    Voice kick{.freq = 110, .freqEnd = 40, .amp = 0.55, .attack = 0.002, .decay = 0.07};
                    s.add(bt, 0.2, kick);
                } else {
                    Voice snare{.wave = Wave::Noise, .amp = 0.22, .attack = 0.001, .decay = 0.06, .cutoff = 5000, .highpass = 600};
                    s.add(bt, 0.18, snare);
                }
                Voice hat{.wave = Wave::Noise, .amp = 0.08, .attack = 0.001, .decay = 0.015, .highpass = 6000};
                s.add(bt + beat / 2, 0.05, hat);
            }
        }
    }
    double t = 0;
    for (auto [n, beats] : song.melody) {
        if (n > 0) {
            Voice v{.wave = song.lead, .freq = Synth::midi(n), .amp = song.bells ? 0.2 : 0.14, .attack = 0.01, .decay = song.bells ? beat * 1.2 : 0, .release = 0.06, .vibratoHz = song.bells ? 0.0 : 5.0, .vibratoSemitones = song.bells ? 0.0 : 0.12, .duty = 0.25, .cutoff = 3500};
            // Holding a note for 95 % of its length sets it off from the next: a beat in "title"
            // is 0.5 s, and the note is given 0.475 s.
            s.add(t, beats * beat * 0.95, v);
        }
        // Rests advance the time too; otherwise the notes after them would come early.
        t += beats * beat;
    }
}

Song songFor(const std::string& name) {
    if (name == "title")
        return {22050,  // 120 bpm
                {{60, 64, 67}, {67, 71, 74}, {69, 72, 76}, {65, 69, 72}},
                {{76, 1}, {79, 1}, {84, 2}, {83, 1}, {81, 1}, {79, 1}, {74, 1},
                 {72, 1}, {71, 1}, {69, 1}, {76, 1}, {77, 1}, {81, 1}, {79, 2}},
                Wave::Square, Wave::Triangle, false, true};
    if (name == "level1Calm")
        return {27000,  // 98 bpm
                {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
                {{0, 2}, {69, 1}, {72, 1}, {71, 3}, {0, 1}, {67, 2}, {64, 2}, {62, 3}, {0, 1}},
                Wave::Triangle, Wave::Triangle, false, false};
    if (name == "level2Calm")
        return {25200,  // 105 bpm
                {{64, 67, 71}, {60, 64, 67}, {62, 66, 69}, {59, 62, 66}},
                {{83, 1.5}, {79, 0.5}, {76, 2}, {0, 1}, {79, 1}, {81, 2}, {78, 2}, {74, 2}, {0, 1}, {78, 1}, {83, 2}},
                Wave::Sine, Wave::Sine, true, false};
    return {};
}

}  // namespace

std::optional<Synth> MusicLoops::render(const std::string& name) {
    const Song song = songFor(name);
    // An empty chord list is how `songFor` reports an unknown name.
    if (song.chords.empty()) return std::nullopt;
    // A whole number of samples per beat makes the loop length exact: "title" takes 22050 * 4 * 4
    // = 352800 samples, which is 8 seconds at 44100 per second.
    const std::size_t length = static_cast<std::size_t>(song.samplesPerBeat) * kBeatsPerBar * song.chords.size();
    Synth s(length, Rng::hash(name), true);
    play(s, song);
    // Levelling comes last, because the loudness of the mix is settled only once every voice is in
    // it.
    s.normalize(0.8);
    return s;
}

}  // namespace vhtools
