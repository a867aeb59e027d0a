/*
 * Draws small pictures by name, each from a few shapes laid back to front on its own canvas. A
 * chain of name tests picks the recipe: the four crystal groups go through one helper that varies
 * arrangement and colours, and the fire names are turned into a frame number. The fire frames
 * share no state. Each is computed from its number alone, so they can be drawn in any order and
 * still join into a loop.
 */
#include "DecorationPainter.h"

#include "Props.h"

#include <cmath>
#include <vector>

namespace vhtools {

namespace {

const Tone kStarWhite = Tone::of(Colour::hex(0xfffbe8));
const Tone kStarGold = Tone::of(Colour::hex(0xffd84a));
const Tone kStarBlue = Tone::of(Colour::hex(0xcfe4ff));

// `a` also colours the glow. Later crystals cover earlier ones, so case 1 paints its tall middle
// crystal last. A `kind` other than 1 to 3 gets the four-crystal fan.
void crystalSet(Pen& pen, double w, double h, const Tone& a, const Tone& b, int kind) {
    const double base = h - 4;
    pen.glow(w / 2, base - h * 0.4, std::min(w, h) * 0.5, a.base.withAlpha(0.55), 3);
    switch (kind) {
        case 1:
            Props::crystal(pen, w * 0.28, base, w * 0.26, h * 0.55, -22, b);
            Props::crystal(pen, w * 0.72, base, w * 0.24, h * 0.5, 24, a);
            Props::crystal(pen, w * 0.5, base, w * 0.34, h * 0.92, 2, a);
            break;
        case 2:
            Props::crystal(pen, w * 0.3, base, w * 0.3, h * 0.8, -12, a);
            Props::crystal(pen, w * 0.66, base, w * 0.28, h * 0.66, 16, a);
            Props::crystal(pen, w * 0.5, base, w * 0.18, h * 0.4, 4, b);
            break;
        case 3:
            Props::crystal(pen, w * 0.5, base, w * 0.5, h * 0.95, 4, a);
            Props::crystal(pen, w * 0.78, base, w * 0.2, h * 0.35, 30, b);
            break;
        default:
            Props::crystal(pen, w * 0.16, base, w * 0.16, h * 0.5, -40, b);
            Props::crystal(pen, w * 0.36, base, w * 0.2, h * 0.85, -14, a);
            Props::crystal(pen, w * 0.6, base, w * 0.22, h * 0.7, 12, b);
            Props::crystal(pen, w * 0.84, base, w * 0.16, h * 0.55, 38, a);
            break;
    }
    // Drawn last so that the slab hides the crystals' feet: it begins 6 above their base line and
    // ends 3 below it, one unit inside the bottom edge of the picture.
    pen.shaded(Pen::roundRect(w * 0.1, base - 6, w * 0.8, 9, 4), Tone::of(Colour::hex(0x3a2a52)), 2, 1.5);
}

}  // namespace

bool DecorationPainter::paint(const std::string& name, Pen& pen, int width, int height) {
    const double w = width, h = height;
    if (name == "pipe") {
        Props::pipe(pen, w / 2, 4, h - 4, 26, Palette::copper(), 180, 30);
        const double vy = h / 2;
        pen.shaded(Pen::circle(w / 2, vy, 18), Tone::of(Colour::hex(0xa8322a)), 0, 2);
        pen.fill(Pen::circle(w / 2, vy, 11), Palette::copper().shade);
        pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                       cairo_move_to(cr, w / 2 - 16, vy);
                       cairo_line_to(cr, w / 2 + 16, vy);
                       cairo_move_to(cr, w / 2, vy - 16);
                       cairo_line_to(cr, w / 2, vy + 16);
                   }),
                   Colour::hex(0xd04a3a), 4);
        pen.shaded(Pen::circle(w / 2, vy, 4), Palette::iron(), 0, 1.5);
    } else if (name == "chain") {
        pen.shaded(Pen::roundRect(3, 2, w - 6, 12, 3), Palette::iron(), 2, 1.5);
        Props::chain(pen, w / 2, 12, h - 26, 20, Palette::iron());
        // The hook is open at the top: with y pointing down, the arc runs from the right through
        // the bottom to just past the left. Stroking it 7 wide in the outline tone and then 3.5 in
        // the base tone leaves a dark edge of 1.75 on either side.
        pen.stroke(Pen::PathFn([=](cairo_t* cr) { cairo_arc(cr, w / 2 + 4, h - 16, 8, M_PI * 0.0, M_PI * 1.1); }),
                   Palette::iron().line, 7);
        pen.stroke(Pen::PathFn([=](cairo_t* cr) { cairo_arc(cr, w / 2 + 4, h - 16, 8, M_PI * 0.0, M_PI * 1.1); }),
                   Palette::iron().base, 3.5);
    } else if (name == "torch") {
        Props::torch(pen, w / 2, 84, 0.9, true);
    } else if (name == "sparkle1") {
        Props::star(pen, w / 2, h / 2, w * 0.45, 4, 0.25, Tone::of(Colour::hex(0xe6fcff)), -90, 1.5);
    } else if (name == "sparkle2") {
        pen.glow(w / 2, h / 2, w * 0.45, Colour::hex(0xff9be0, 0.6), 3);
        Props::star(pen, w / 2, h / 2, w * 0.3, 4, 0.3, Tone::of(Colour::hex(0xffc3ee)), -45, 1.5);
        Props::star(pen, w / 2, h / 2, w * 0.46, 4, 0.22, Tone::of(Colour::hex(0xeafcff)), -90, 1.5);
    } else if (name == "crystal1") {
        crystalSet(pen, w, h, Palette::cyan(), Palette::pink(), 1);
    } else if (name == "crystal2") {
        crystalSet(pen, w, h, Palette::pink(), Palette::cyan(), 2);
    } else if (name == "crystal3") {
        crystalSet(pen, w, h, Palette::cyan(), Palette::pink(), 3);
    } else if (name == "crystal4") {
        crystalSet(pen, w, h, Palette::pink(), Palette::cyan(), 4);
    } else if (name == "cloud") {
        Props::cloud(pen, 4, 4, w - 8, h - 8);
    } else if (name == "star1") {
        Props::star(pen, w / 2, h / 2, w * 0.44, 4, 0.3, kStarWhite, -90, 1.5);
    } else if (name == "star2") {
        Props::star(pen, w / 2, h / 2 + 1, w * 0.44, 5, 0.45, kStarGold, -90, 1.5);
    } else if (name == "star3") {
        pen.glow(w / 2, h / 2, w * 0.48, Colour::hex(0xfff4c0, 0.6), 3);
        Props::star(pen, w / 2, h / 2, w * 0.44, 4, 0.2, kStarWhite, -90, 1.5);
    } else if (name == "star4") {
        Props::star(pen, w / 2, h / 2, w * 0.44, 6, 0.5, kStarBlue, -90, 1.5);
    } else if (name == "star5") {
        pen.glow(w / 2, h / 2, w * 0.5, Colour::hex(0xffe27a, 0.5), 3);
        Props::star(pen, w / 2, h / 2 + 1, w * 0.4, 5, 0.45, kStarGold, -90, 2);
    } else if (name == "star6") {
        // A shooting star: a gold head and a tail thinning out to the left.
        const double cy = h / 2, hx = w - h / 2;
        // Three wedges of growing opacity overlap, each starting 18 further right and narrower at
        // the head. At 96 by 32 the head sits at x = 80 with half-heights of 9.6, 6.72 and 3.84,
        // so the tail is brightest along its middle line near the star.
        for (int i = 0; i < 3; ++i) {
            const double t = 1 - i * 0.3;
            pen.fill(Pen::polygon({{4 + i * 18.0, cy}, {hx, cy - h * 0.3 * t}, {hx, cy + h * 0.3 * t}}),
                     Colour::hex(0xfff4c0, 0.35 + 0.2 * i));
        }
        Props::star(pen, hx, cy, h * 0.42, 5, 0.45, kStarGold, -90, 2);
    } else if (name.size() == 4 && name.rfind("huo", 0) == 0 && name[3] >= '1' && name[3] <= '6') {
        // The test above admits exactly one digit from 1 to 6, so the character difference is a
        // valid frame number: "huo3" gives 3, while "huo7" and "huo10" are refused.
        flame(pen, name[3] - '0', w, h);
    } else {
        return false;
    }
    return true;
}

// One picture of the lava's fire loop: five flame tongues whose heights and sway follow a
// six-step cycle, over the dark red body of the lava. Picture 6 leads back into 1.
void DecorationPainter::flame(Pen& pen, int frame, double w, double h) {
    // Frame 1 is at angle 0 and frame 4 at half a turn; a seventh frame would complete the turn
    // and equal frame 1. The loop closes because every sine below takes `t` exactly once; a
    // fractional multiple would make picture 6 jump into 1.
    const double t = 2 * M_PI * (frame - 1) / 6.0;
    const double base = h * 0.74;
    struct Tongue {
        double x, height, sway;
    };
    std::vector<Tongue> tongues;
    const double phases[] = {0.0, 2.1, 4.0, 1.2, 3.3};
    const double xs[] = {0.14, 0.33, 0.52, 0.7, 0.87};
    for (int i = 0; i < 5; ++i) {
        // Heights swing between 0.22 and 0.62 of `h`. The middle tongue adds 0.12 and can reach
        // 0.74, which is exactly `base`, so its tip touches the top edge at most.
        const double hh = h * (0.42 + 0.2 * std::sin(t + phases[i]) + (i == 2 ? 0.12 : 0.0));
        tongues.push_back({w * xs[i], hh, w * 0.06 * std::sin(t * 1.0 + phases[i] + 1.0)});
    }
    auto layer = [&](double heightShare, double widthShare, double lift) {
        // The path copies the tongues and the arguments of `layer`, so it stays usable after
        // `layer` has returned.
        return Pen::PathFn([=](cairo_t* cr) {
            for (const auto& g : tongues) {
                const double hw = w * 0.12 * widthShare, hh = g.height * heightShare, b = base - lift;
                // The points climb the left side to the tip and come down the right. The feet stay
                // put, the upper flanks take half the sway and the tip all of it, so the tongue
                // bends instead of sliding.
                const std::vector<Point> pts = {{g.x - hw, b},
                                                {g.x - hw * 0.85, b - hh * 0.35},
                                                {g.x - hw * 0.35 + g.sway * 0.5, b - hh * 0.72},
                                                {g.x + g.sway, b - hh},
                                                {g.x + hw * 0.4 + g.sway * 0.5, b - hh * 0.66},
                                                {g.x + hw * 0.9, b - hh * 0.3},
                                                {g.x + hw, b},
                                                {g.x, b + hw * 0.4}};
                Pen::blob(pts)(cr);
            }
        });
    };
    pen.shaded(layer(1.0, 1.0, 0), Tone{Colour::hex(0xff7418), Colour::hex(0xffa040), Colour::hex(0xd9480f), Colour::hex(0x4a0b04)}, 4, 2);
    pen.fill(layer(0.7, 0.62, 0), Colour::hex(0xffc53a));
    pen.fill(layer(0.38, 0.32, -2), Colour::hex(0xfff0a6));
    // The lava's body under the flames, its surface rolling with the same cycle.
    const Tone body{Colour::hex(0x7a1408), Colour::hex(0xa8321a), Colour::hex(0x4c0a04), Colour::hex(0x2a0502)};
    // Covers the flames' feet. The sides and bottom lie 4 outside the picture, which keeps their
    // outline out of view. The wave makes two full turns across the width, so the surface is
    // equally high at the left and right edges and copies laid side by side join.
    pen.shaded(Pen::PathFn([=](cairo_t* cr) {
                   cairo_move_to(cr, -4, h + 4);
                   for (double x = -4; x <= w + 4; x += 4)
                       cairo_line_to(cr, x, base + 2 + 4 * std::sin(x / w * 4 * M_PI + t));
                   cairo_line_to(cr, w + 4, h + 4);
                   cairo_close_path(cr);
               }),
               body, 4, 2);
    const double embers[][2] = {{0.2, 0.86}, {0.46, 0.92}, {0.74, 0.84}, {0.9, 0.93}, {0.08, 0.95}};
    for (int i = 0; i < 5; ++i) {
        // Offsets of 1.7 radians keep the embers from flaring together; the radius runs from 2 to
        // 4 and the opacity from 0.5 to 1.
        const double glowT = 0.5 + 0.5 * std::sin(t + i * 1.7);
        pen.fill(Pen::circle(w * embers[i][0], h * embers[i][1], 2 + 2 * glowT), Colour::hex(0xffa23a, 0.5 + 0.5 * glowT));
    }
}

}  // namespace vhtools
