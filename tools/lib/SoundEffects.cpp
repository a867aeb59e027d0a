/*
 * Turns a sound name into a finished mono mix. A static table maps each name, or the stem of a
 * numbered series, to a length in seconds and a function that layers voices onto a Synth through a
 * few small helpers. Rendering looks the name up, creates a Synth of that length, runs the
 * function, then normalises and fades the result. Levels inside a recipe therefore matter relative
 * to each other, not as final loudness. Unless the sound loops, whatever a recipe places past its
 * table length is dropped, so a longer tail needs a longer entry.
 */
#include "SoundEffects.h"

#include <cctype>
#include <functional>
#include <map>

namespace vhtools {

namespace {

using Recipe = std::function<void(Synth&, int)>;

double note(double m) { return Synth::midi(m); }

// Filtered noise that swells and fades while its low-pass glides from lo to hi; passing lo above
// hi makes the sweep fall instead. Attack and release take 35% and 60% of the length, leaving a
// short peak: at 0.26 s it rises for 0.091 s and starts to fade at 0.104 s.
void whoosh(Synth& s, double t, double dur, double lo, double hi, double amp, double highpass = 300) {
    Voice v{.wave = Wave::Noise, .amp = amp, .attack = dur * 0.35, .release = dur * 0.6, .cutoff = lo, .cutoffEnd = hi, .highpass = highpass};
    s.add(t, dur, v);
}

// An f1 of 0 holds the pitch at f0, a decay of 0 holds the level and a cutoff of 0 leaves the
// low-pass out. The release is at most 0.04 s and shrinks for short notes, so a 0.025 s tick fades
// over 0.0075 s and keeps its body.
void tone(Synth& s, double t, double dur, double f0, double f1, Wave w, double amp, double decay = 0,
          double cutoff = 0) {
    Voice v{.wave = w, .freq = f0, .freqEnd = f1, .amp = amp, .decay = decay, .release = std::min(0.04, dur * 0.3), .cutoff = cutoff};
    s.add(t, dur, v);
}

// A sine that drops in pitch under an exponential fall. Near the end of the decay some 6% of the
// level is left, and the linear release takes that to zero without a click.
void thump(Synth& s, double t, double f0, double f1, double dur, double amp) {
    Voice v{.freq = f0, .freqEnd = f1, .amp = amp, .attack = 0.002, .decay = dur * 0.35, .release = dur * 0.3};
    s.add(t, dur, v);
}

// The noise counterpart of the thump: a near-instant attack, then a fall whose time constant is
// 30% of the length, with the low-pass gliding to dull or brighten the tail.
void burst(Synth& s, double t, double dur, double cutoff, double cutoffEnd, double amp) {
    Voice v{.wave = Wave::Noise, .amp = amp, .attack = 0.002, .decay = dur * 0.3, .release = dur * 0.3, .cutoff = cutoff, .cutoffEnd = cutoffEnd};
    s.add(t, dur, v);
}

// The low thump is shorter but 1.2 times as loud as the noise. With amp 0.9 it reaches 1.08, which
// is fine because the mix is float and gets normalised before conversion to PCM.
void explosion(Synth& s, double t, double dur, double amp) {
    burst(s, t, dur, 4000, 150, amp);
    thump(s, t, 90, 28, dur * 0.8, amp * 1.2);
}

// Notes one after another, each `step` seconds apart and `len` long.
void melody(Synth& s, double t, std::initializer_list<double> notes, double step, double len, Wave w, double amp,
            double cutoff = 0) {
    // Notes may overlap when len exceeds step, since voices are summed. The call ends at step *
    // (count - 1) + len: five notes at 0.09 s steps and 0.5 s long take 0.86 s.
    int i = 0;
    for (double n : notes) tone(s, t + step * i++, len, note(n), 0, w, amp, len * 0.6, cutoff);
}

// Keys are full names or series stems without the last digit; the pair holds the length in seconds
// and the recipe. The int passed to a recipe is the variation digit, and single sounds ignore it.
const std::map<std::string, std::pair<double, Recipe>>& recipes() {
    static const std::map<std::string, std::pair<double, Recipe>> r = {
        {"sword_slash_0", {0.42, [](Synth& s, int i) {
             // Higher variations start brighter and ring higher: from variation 0 to 6 the
             // starting cut-off climbs from 700 to 1540 Hz and the ring from 1700 to 2660 Hz.
             whoosh(s, 0, 0.26, 700 + 140 * i, 6500, 0.7, 500);
             s.ring(0.05, 0.36, 1700 + 160 * i, 0.16);
         }}},
        {"player_hurt_0", {0.3, [](Synth& s, int i) {
             tone(s, 0, 0.2, 330 - 50 * i, 150 - 20 * i, Wave::Square, 0.5, 0.12, 2500);
             burst(s, 0, 0.1, 2500, 800, 0.4);
         }}},
        {"Hurted", {0.55, [](Synth& s, int i) {
             // The double literals are needed: a non-constant int expression would be a narrowing
             // conversion inside the braces and would not compile. Variation 1 glides from 392 to
             // 98 Hz, against 440 to 110 Hz for variation 0.
             Voice v{.wave = Wave::Saw, .freq = 440.0 - 48 * i, .freqEnd = 110.0 - 12 * i, .amp = 0.45, .release = 0.1, .vibratoHz = 9, .vibratoSemitones = 0.6, .cutoff = 2200};
             s.add(0, 0.45, v);
             thump(s, 0, 140, 50, 0.3, 0.8);
         }}},
        {"monster_hit_0", {0.22, [](Synth& s, int i) {
             thump(s, 0, 190 - 22 * i, 60, 0.16, 0.9);
             burst(s, 0, 0.06, 3500 - 400 * i, 900, 0.5);
             tone(s, 0, 0.02, 1400 + 200 * i, 900, Wave::Square, 0.2);
         }}},
        {"Killed", {0.34, [](Synth& s, int i) {
             burst(s, 0, 0.22, 1800 - 90 * i, 250, 0.55);
             // Later variations sink from a lower pitch to a slightly higher end: 585 to 96 Hz for
             // 1, 305 to 144 Hz for 9. The glide would turn upwards if the series grew well past
             // that. Odd digits use a triangle and even ones a sine, so neighbours differ in
             // timbre too.
             tone(s, 0, 0.2, 620 - 35 * i, 90 + 6 * i, i % 2 ? Wave::Triangle : Wave::Sine, 0.6, 0.08);
             // The chirp's delay cycles through 0.03, 0.04 and 0.02 s for digits 1, 2 and 3, then
             // repeats.
             tone(s, 0.02 + 0.01 * (i % 3), 0.05, 900 + 60 * i, 1500 + 80 * i, Wave::Sine, 0.3);
         }}},
        {"enemy_projectile_0", {0.22, [](Synth& s, int i) {
             whoosh(s, 0, 0.18, 2500 + 500 * i, 7000, 0.5, 1500);
             tone(s, 0, 0.18, 1300 + 150 * i, 850 + 80 * i, Wave::Sine, 0.3);
         }}},
        {"monster_slay_0", {0.48, [](Synth& s, int i) {
             whoosh(s, 0, 0.2, 900 + 200 * i, 6000, 0.6, 600);
             // The impact starts at 0.12 s, while the whoosh is still fading, so swing and hit
             // join up.
             thump(s, 0.12, 160 - 15 * i, 45, 0.3, 0.9);
             burst(s, 0.12, 0.2, 1500, 200, 0.4);
         }}},
        {"heartbeat_02", {0.9, [](Synth& s, int) {
             // Two beats, the second softer and lower, end by 0.37 s. The rest of the 0.9 s is
             // silence that sets the pace when the sound repeats, and it lets the repeat join
             // without wrapping.
             thump(s, 0.0, 75, 45, 0.16, 1.0);
             thump(s, 0.24, 62, 40, 0.13, 0.65);
         }}},
        {"lotteryBG", {1.2, [](Synth& s, int) {
             // No attack or release, because this sound loops and an envelope would dip at the
             // join. Note 57 is 220 Hz, so 1.2 s holds 264 whole cycles, and the 5 Hz tremolo
             // makes 6; both meet their own start. Changing the length, note or tremolo must keep
             // these counts whole.
             Voice drone{.wave = Wave::Triangle, .freq = note(57), .amp = 0.12, .attack = 0, .release = 0, .tremoloHz = 5};
             s.add(0, 1.2, drone);
             // Twelve ticks 0.1 s apart fill the loop exactly. The even count keeps the high and
             // low ticks alternating across the join.
             for (int k = 0; k < 12; ++k) tone(s, 0.1 * k, 0.03, k % 2 ? 1250 : 1650, 0, Wave::Square, 0.35, 0.01);
         }}},
        {"rocket_00", {1.4, [](Synth& s, int) {
             whoosh(s, 0, 1.35, 300, 3500, 0.8, 80);
             tone(s, 0, 1.3, 70, 240, Wave::Saw, 0.25, 0, 900);
         }}},
        {"rocket_01", {1.1, [](Synth& s, int) {
             // The 14 Hz tremolo swings the noise between 30% and 100% of its level, which gives
             // the roar its flutter.
             Voice roar{.wave = Wave::Noise, .amp = 0.7, .attack = 0.1, .release = 0.3, .cutoff = 1400, .tremoloHz = 14};
             s.add(0, 1.05, roar);
             tone(s, 0, 1.0, 55, 60, Wave::Saw, 0.3, 0, 400);
         }}},
        {"rocket_02", {0.65, [](Synth& s, int) {
             burst(s, 0, 0.6, 3200, 700, 0.8);
             tone(s, 0, 0.5, 180, 90, Wave::Saw, 0.25, 0.2, 800);
         }}},
        {"rocket_03", {0.95, [](Synth& s, int) {
             whoosh(s, 0, 0.9, 3200, 500, 0.8, 100);
             tone(s, 0, 0.85, 210, 85, Wave::Saw, 0.25, 0, 700);
         }}},
        {"lava_01", {0.75, [](Synth& s, int) {
             Voice hiss{.wave = Wave::Noise, .amp = 0.45, .decay = 0.25, .release = 0.2, .highpass = 3000};
             s.add(0, 0.7, hiss);
             // Uneven start times keep the rising blips from sounding like a steady rhythm.
             for (double t : {0.04, 0.19, 0.33, 0.45}) tone(s, t, 0.07, 140, 320, Wave::Sine, 0.5, 0.03);
         }}},
        {"turnTotomb", {1.1, [](Synth& s, int) {
             melody(s, 0, {64, 60, 57, 53}, 0.16, 0.3, Wave::Triangle, 0.5);
             // The last melody note starts at 0.48 s and lasts until 0.78 s, so the thud lands
             // under its tail.
             thump(s, 0.68, 110, 40, 0.4, 1.0);
             burst(s, 0.68, 0.25, 1200, 200, 0.4);
         }}},
        {"end_game_00", {1.7, [](Synth& s, int) {
             melody(s, 0, {67, 66, 65}, 0.26, 0.26, Wave::Square, 0.35, 2500);
             // Picks up where the melody's three 0.26 s steps end, at 0.78 s, and sags by one
             // semitone while a lower note holds beneath it.
             tone(s, 0.78, 0.85, note(64), note(63), Wave::Square, 0.35, 0.5, 2500);
             tone(s, 0.78, 0.85, note(52), 0, Wave::Triangle, 0.35, 0.6);
         }}},
        {"relive", {1.3, [](Synth& s, int) {
             melody(s, 0, {72, 76, 79, 84, 88}, 0.09, 0.5, Wave::Triangle, 0.45);
             // Enters under the climbing notes at 0.2 s and outlasts them: they end at 0.86 s, the
             // shimmer at 1.2 s.
             Voice shimmer{.freq = note(96), .amp = 0.12, .attack = 0.2, .release = 0.5, .tremoloHz = 18};
             s.add(0.2, 1.0, shimmer);
         }}},
        {"boom_generic", {1.0, [](Synth& s, int) { explosion(s, 0, 0.95, 0.8); }}},
        {"bomb_boom", {1.4, [](Synth& s, int) {
             explosion(s, 0, 1.3, 0.9);
             for (double t : {0.18, 0.31, 0.42, 0.6, 0.74}) burst(s, t, 0.05, 2500, 1200, 0.3);
         }}},
        {"cannon_shoot", {0.55, [](Synth& s, int) {
             thump(s, 0, 95, 35, 0.4, 1.0);
             burst(s, 0, 0.3, 1300, 200, 0.6);
         }}},
        {"cannon_hit", {0.55, [](Synth& s, int) {
             thump(s, 0, 150, 50, 0.35, 0.9);
             s.ring(0, 0.45, 620, 0.3);
             burst(s, 0, 0.15, 3000, 600, 0.4);
         }}},
        {"perfect_launch_chime", {1.3, [](Synth& s, int) {
             // The second ring is five semitones higher and starts 0.08 s later, so the two
             // strikes are heard apart before they blend.
             s.ring(0, 1.2, note(88), 0.5);
             s.ring(0.08, 1.15, note(93), 0.4);
         }}},
        {"potion_00", {0.55, [](Synth& s, int) {
             // Three rising gulps, each starting higher than the last, with a 0.03 s gap between
             // them.
             tone(s, 0.0, 0.1, 300, 520, Wave::Sine, 0.6, 0.05);
             tone(s, 0.13, 0.1, 350, 620, Wave::Sine, 0.6, 0.05);
             tone(s, 0.26, 0.14, 420, 760, Wave::Sine, 0.6, 0.06);
             burst(s, 0.3, 0.15, 2000, 800, 0.2);
         }}},
        {"bubble_pop", {0.12, [](Synth& s, int) {
             tone(s, 0, 0.07, 420, 1300, Wave::Sine, 0.8, 0.03);
             burst(s, 0.05, 0.02, 5000, 3000, 0.3);
         }}},
        {"life_up_01", {0.65, [](Synth& s, int) {
             melody(s, 0, {72, 76, 79}, 0.07, 0.1, Wave::Square, 0.35, 5000);
             // Three 0.07 s steps put the held top note at 0.21 s; a change of step or note count
             // above must move this start as well.
             tone(s, 0.21, 0.4, note(84), 0, Wave::Square, 0.35, 0.2, 5000);
         }}},
        {"monster_horn_01", {1.2, [](Synth& s, int) {
             Voice horn{.wave = Wave::Saw, .freq = note(53), .amp = 0.45, .attack = 0.08, .release = 0.25, .vibratoHz = 5.5, .vibratoSemitones = 0.25, .cutoff = 600, .cutoffEnd = 1600};
             s.add(0, 1.1, horn);
             // The voice can be reused, because add mixes it in at once and keeps no reference to
             // it. The second horn is seven semitones higher, quieter and 0.05 s late, and both
             // end at 1.1 s.
             horn.freq = note(60);
             horn.amp = 0.25;
             s.add(0.05, 1.05, horn);
         }}},
        {"ingame_loot_00", {0.36, [](Synth& s, int) {
             tone(s, 0, 0.07, note(83), 0, Wave::Square, 0.35);
             tone(s, 0.07, 0.28, note(88), 0, Wave::Square, 0.35, 0.12);
         }}},
        {"loot_00", {0.4, [](Synth& s, int) {
             melody(s, 0, {81, 86}, 0.06, 0.08, Wave::Triangle, 0.5);
             tone(s, 0.12, 0.26, note(93), 0, Wave::Triangle, 0.5, 0.1);
         }}},
        {"laser_beam", {0.85, [](Synth& s, int) {
             Voice beam{.wave = Wave::Saw, .freq = 900, .freqEnd = 300, .amp = 0.4, .release = 0.2, .vibratoHz = 30, .vibratoSemitones = 1.0, .cutoff = 4000};
             s.add(0, 0.8, beam);
             // Doubles the beam an octave lower: both ends of the glide are halved, so the two
             // layers stay in step all the way down.
             beam.wave = Wave::Square;
             beam.freq = 450;
             beam.freqEnd = 150;
             beam.amp = 0.2;
             s.add(0, 0.8, beam);
         }}},
        {"fireball_02", {0.65, [](Synth& s, int) {
             whoosh(s, 0, 0.6, 500, 2600, 0.7, 100);
             tone(s, 0, 0.5, 200, 90, Wave::Sine, 0.4, 0.25);
             for (double t : {0.08, 0.17, 0.29, 0.38}) burst(s, t, 0.03, 6000, 3000, 0.25);
         }}},
        {"wizard_appears", {0.8, [](Synth& s, int) {
             melody(s, 0, {72, 75, 79, 82, 84, 87, 91, 94}, 0.06, 0.22, Wave::Sine, 0.35);
             whoosh(s, 0, 0.6, 600, 5000, 0.3, 800);
         }}},
        {"wizard_disappears", {0.8, [](Synth& s, int) {
             // The appearing sound in reverse: the same notes in falling order, with the whoosh's
             // cut-offs swapped so that it darkens.
             melody(s, 0, {94, 91, 87, 84, 82, 79, 75, 72}, 0.06, 0.22, Wave::Sine, 0.35);
             whoosh(s, 0, 0.6, 5000, 600, 0.3, 800);
         }}},
        {"magic_balls_appears", {0.7, [](Synth& s, int) {
             // Each pair is a start in seconds and a pitch in Hz. The last ping ends at 0.65 s,
             // just inside the 0.7 s length.
             const double pings[][2] = {{0.0, 2100}, {0.09, 2800}, {0.16, 2400}, {0.27, 3150}, {0.35, 2650}};
             for (const auto& p : pings) tone(s, p[0], 0.3, p[1], 0, Wave::Sine, 0.35, 0.08);
         }}},
        {"magic_balls", {0.65, [](Synth& s, int) {
             Voice wobble{.freq = 520, .freqEnd = 380, .amp = 0.5, .release = 0.15, .vibratoHz = 8, .vibratoSemitones = 2};
             s.add(0, 0.6, wobble);
             whoosh(s, 0, 0.5, 1500, 3000, 0.2, 800);
         }}},
        {"spikes_out", {0.4, [](Synth& s, int) {
             burst(s, 0, 0.05, 8000, 4000, 0.4);
             tone(s, 0, 0.14, 380, 950, Wave::Saw, 0.3, 0, 3000);
             s.ring(0.06, 0.32, 1500, 0.3);
         }}},
        {"spikes_in", {0.35, [](Synth& s, int) {
             // Mirrors the glide of spikes_out, falling from 950 to 380 Hz, and puts the noise
             // click at the end of the movement rather than at its start.
             tone(s, 0, 0.14, 950, 380, Wave::Saw, 0.3, 0, 3000);
             s.ring(0.1, 0.24, 1100, 0.2);
             burst(s, 0.12, 0.04, 4000, 2000, 0.3);
         }}},
        {"save_princess_00", {1.7, [](Synth& s, int) {
             melody(s, 0, {67, 72, 76}, 0.12, 0.14, Wave::Square, 0.32, 4000);
             // The lead line is laid end to end: 3 steps of 0.12 s reach 0.36, then 0.36 + 0.36 =
             // 0.72 and 0.72 + 0.12 = 0.84. Altering one length means shifting the starts after
             // it.
             tone(s, 0.36, 0.36, note(79), 0, Wave::Square, 0.32, 0, 4000);
             tone(s, 0.72, 0.12, note(76), 0, Wave::Square, 0.32, 0, 4000);
             tone(s, 0.84, 0.8, note(79), 0, Wave::Square, 0.32, 0.5, 4000);
             // The three-note chord enters with the final lead note and shares its length, so the
             // phrase resolves together.
             for (double n : {60.0, 64.0, 67.0}) tone(s, 0.84, 0.8, note(n), 0, Wave::Triangle, 0.22, 0.6);
         }}},
        {"princess_card_flip_00", {0.16, [](Synth& s, int) {
             whoosh(s, 0, 0.1, 2000, 6000, 0.6, 1200);
             burst(s, 0.09, 0.02, 5000, 3000, 0.4);
         }}},
        {"screen_swap_00", {0.4, [](Synth& s, int) { whoosh(s, 0, 0.36, 500, 4500, 0.7, 200); }}},
        {"metallic_button_click_03", {0.12, [](Synth& s, int) {
             burst(s, 0, 0.012, 8000, 6000, 0.5);
             s.ring(0, 0.1, 2500, 0.35);
         }}},
        {"score_tick_00", {0.04, [](Synth& s, int) { tone(s, 0, 0.025, 1800, 0, Wave::Square, 0.4, 0.01); }}},
        {"cheer1", {2.1, [](Synth& s, int) {
             melody(s, 0, {72, 76, 79, 84}, 0.1, 0.14, Wave::Square, 0.3, 5000);
             // After four 0.1 s steps the same four notes sound together. Each is much quieter
             // than in the run, since four voices add up.
             for (double n : {72.0, 76.0, 79.0, 84.0}) tone(s, 0.4, 1.2, note(n), 0, Wave::Square, 0.16, 0.8, 4000);
             Voice crowd{.wave = Wave::Noise, .amp = 0.35, .attack = 0.3, .release = 0.8, .cutoff = 2500, .highpass = 400, .tremoloHz = 7};
             s.add(0.2, 1.85, crowd);
         }}},
        {"cheer2", {1.1, [](Synth& s, int) {
             melody(s, 0, {72, 76, 79}, 0.09, 0.12, Wave::Triangle, 0.45);
             tone(s, 0.27, 0.75, note(84), 0, Wave::Triangle, 0.45, 0.4);
         }}},
        {"regrettable1", {1.7, [](Synth& s, int) {
             Voice trombone{.wave = Wave::Saw, .amp = 0.4, .attack = 0.03, .release = 0.08, .cutoff = 1200};
             const double notes[] = {55, 54, 53};
             for (int k = 0; k < 3; ++k) {
                 // Three falling notes of 0.3 s in 0.32 s slots leave a small gap between them.
                 // The fourth, at 3 * 0.32 = 0.96 s, gains vibrato and a longer release, which is
                 // why those fields are set after the loop.
                 trombone.freq = note(notes[k]);
                 s.add(0.32 * k, 0.3, trombone);
             }
             trombone.freq = note(52);
             trombone.vibratoHz = 6;
             trombone.vibratoSemitones = 0.5;
             trombone.release = 0.3;
             s.add(0.96, 0.7, trombone);
         }}},
        {"regrettable2", {1.0, [](Synth& s, int) {
             tone(s, 0, 0.4, note(60), note(58), Wave::Saw, 0.4, 0, 1000);
             tone(s, 0.45, 0.5, note(57), note(53), Wave::Saw, 0.4, 0.3, 900);
         }}},
        {"lotterySelect", {0.75, [](Synth& s, int) {
             // The two pitches are in a 3:2 ratio, a fifth, and both rings stop at 0.7 s.
             s.ring(0, 0.7, 880, 0.5);
             s.ring(0.02, 0.68, 1320, 0.3);
         }}},
        {"Boss", {2.1, [](Synth& s, int) {
             Voice swell{.wave = Wave::Saw, .amp = 0.4, .attack = 0.8, .release = 0.6, .cutoff = 300, .cutoffEnd = 1400};
             // The notes lie six semitones apart, a tense interval. Their long attack and the
             // opening low-pass make the pair swell over the first thump.
             for (double n : {38.0, 44.0}) {
                 swell.freq = note(n);
                 s.add(0, 2.0, swell);
             }
             thump(s, 0, 70, 35, 0.6, 1.0);
             thump(s, 1.0, 70, 35, 0.6, 0.8);
         }}},
        {"ceiling_break_00", {0.95, [](Synth& s, int) {
             thump(s, 0, 120, 40, 0.5, 0.9);
             // A generator with a fixed seed scatters the debris, separate from the one that
             // produces the noise. The latest piece can end at 0.7 + 0.09 = 0.79 s, inside the
             // 0.95 s length.
             Rng rng("ceiling_break_00");
             for (int k = 0; k < 14; ++k) burst(s, rng.range(0, 0.7), rng.range(0.03, 0.09), rng.range(800, 2500), 300, rng.range(0.2, 0.45));
         }}},
        {"complete_mission_00", {1.1, [](Synth& s, int) {
             melody(s, 0, {79, 84, 88, 91}, 0.08, 0.16, Wave::Triangle, 0.45);
             for (double n : {72.0, 76.0, 79.0}) tone(s, 0.32, 0.7, note(n), 0, Wave::Triangle, 0.25, 0.4);
         }}},
        {"invincible", {1.05, [](Synth& s, int) {
             for (int k = 0; k < 12; ++k) {
                 const double notes[] = {84, 88, 91};
                 // k % 3 runs through the three notes four times, end to end, for 0.96 s; the
                 // shimmer below spans the whole run.
                 tone(s, 0.08 * k, 0.08, note(notes[k % 3]), 0, Wave::Square, 0.25, 0, 6000);
             }
             Voice shimmer{.freq = note(72), .amp = 0.2, .release = 0.1, .tremoloHz = 12};
             s.add(0, 1.0, shimmer);
         }}},
        {"knight_equipment_upgrade_01", {1.05, [](Synth& s, int) {
             s.ring(0, 0.3, 1200, 0.5);
             s.ring(0.18, 0.3, 1250, 0.45);
             melody(s, 0.4, {72, 79, 84, 88}, 0.08, 0.3, Wave::Triangle, 0.4);
         }}},
        {"unlock_key_01", {0.85, [](Synth& s, int) {
             burst(s, 0, 0.02, 6000, 3000, 0.6);
             burst(s, 0.12, 0.03, 4000, 2000, 0.7);
             thump(s, 0.12, 300, 150, 0.08, 0.5);
             s.ring(0.25, 0.55, note(93), 0.35);
         }}},
    };
    return r;
}

}  // namespace

// An exact match wins over the series rule, so heartbeat_02 and cheer1 use their own entries with
// index 0 although they end in a digit. Otherwise sword_slash_03 becomes the stem sword_slash_0
// with index 3. An empty name, or one that matches neither way, gives nullopt.
std::optional<Synth> SoundEffects::render(const std::string& name) {
    const auto& r = recipes();
    auto it = r.find(name);
    int index = 0;
    if (it == r.end()) {
        // A series: the name less its last digit, the digit picking the variation.
        if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return std::nullopt;
        it = r.find(name.substr(0, name.size() - 1));
        if (it == r.end()) return std::nullopt;
        index = name.back() - '0';
    }
    const bool loops = name == "lotteryBG";
    // Seeding from the full name makes noise repeatable between runs, yet different for members of
    // one series.
    Synth s(it->second.first, Rng::hash(name), loops);
    it->second.second(s, index);
    // Levelling comes before the fades, which can only lower samples, so the peak stays within the
    // target. A looping sound skips the fades, as they would leave a dip at each repeat.
    s.normalize();
    if (!loops) s.fadeEdges();
    return s;
}

}  // namespace vhtools
