/*
 * Composes decorations from the shapes and tones that Pen offers, painting from back to front so
 * that later pieces cover earlier ones. Sizes are mostly fractions of the box or scale passed in,
 * while line widths and some small details stay in fixed units. No state is kept between calls,
 * and the same arguments give the same drawing.
 */
#include "Props.h"

#include <cmath>
#include <vector>

namespace vhtools {

void Props::woodBeam(Pen& pen, double x, double y, double w, double h, const Tone& wood) {
    pen.shaded(Pen::rect(x, y, w, h), wood, 4);
    // A square beam counts as horizontal.
    const bool across = w >= h;
    const Colour grain = wood.shade.withAlpha(0.9);
    const double len = across ? w : h, thick = across ? h : w;
    for (int i = 1; i <= 2; ++i) {
        // The two grain lines lie at one and two thirds of the thickness. On a beam 100 long they
        // run from 18 to 67 and from 28 to 79, so their ends are staggered.
        const double off = thick * (i / 3.0);
        pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                       const double a = len * (0.08 + 0.1 * i), b = len * (0.55 + 0.12 * i);
                       if (across) {
                           cairo_move_to(cr, x + a, y + off);
                           cairo_line_to(cr, x + b, y + off);
                       } else {
                           cairo_move_to(cr, x + off, y + a);
                           cairo_line_to(cr, x + off, y + b);
                       }
                   }),
                   grain, 1.5);
    }
    const double kx = across ? x + len * 0.7 : x + thick * 0.5, ky = across ? y + thick * 0.5 : y + len * 0.3;
    pen.shaded(Pen::ellipse(kx, ky, across ? thick * 0.22 : thick * 0.14, across ? thick * 0.14 : thick * 0.22),
               Tone::of(wood.shade), 0, 1.5);
    for (double t : {0.0, 1.0}) {
        // Bolt centres sit 9 units in from each end, so a beam 200 long has them at 9 and 191.
        const double bx = across ? x + 9 + t * (w - 18) : x + w / 2, by = across ? y + h / 2 : y + 9 + t * (h - 18);
        pen.shaded(Pen::circle(bx, by, std::min(4.0, thick * 0.15)), Palette::iron(), 1.5, 1.5);
    }
}

void Props::pipe(Pen& pen, double cx, double y0, double y1, double width, const Tone& metal, double jointEvery,
                 double jointPhase) {
    pen.shaded(Pen::rect(cx - width / 2, y0, width, y1 - y0), metal, 0);
    // Cylinder shading: a lit strip left of the middle and a dark strip on the right.
    pen.fill(Pen::rect(cx - width * 0.3, y0, width * 0.16, y1 - y0), metal.light);
    pen.fill(Pen::rect(cx + width * 0.22, y0, width * 0.28, y1 - y0), metal.shade);
    // Besides turning the flanges off, this keeps a zero spacing out of the division and a spacing
    // that never advances out of the loop.
    if (jointEvery <= 0) return;
    // Finds the last joint position at or above y0, counted from the phase and not from the pipe's
    // end. With y0 74, phase 110 and spacing 180 this is -70, which the loop skips, so the first
    // flange drawn is at 110.
    const double first = jointPhase + std::floor((y0 - jointPhase) / jointEvery) * jointEvery;
    for (double jy = first; jy <= y1 + 8; jy += jointEvery) {
        if (jy < y0 - 8) continue;
        pen.shaded(Pen::rect(cx - width / 2 - 5, jy - 6, width + 10, 12), metal, 3, 1.5);
        for (double bx : {cx - width / 2 - 1, cx + width / 2 + 1})
            pen.fill(Pen::circle(bx, jy, 1.8), metal.line);
    }
}

// Only whole links are drawn, so the chain may stop short of y1. The link height must be positive
// or the loop would not advance. From 860 to 1120 with links of 18, the step is 12.96 and 19 links
// fit, the last ending near 1111.
void Props::chain(Pen& pen, double cx, double y0, double y1, double linkHeight, const Tone& metal) {
    // Less than a full link, so neighbours overlap and look threaded together.
    const double step = linkHeight * 0.72;
    int i = 0;
    for (double y = y0; y + linkHeight <= y1 + 0.5; y += step, ++i) {
        const double cy = y + linkHeight / 2;
        if (i % 2 == 0) {
            const double rx = linkHeight * 0.32, ry = linkHeight / 2;
            // The dark ring is 7 wide and the metal ring over it 3.5, which leaves a dark border
            // of 1.75 on both sides and keeps the middle of the link open.
            pen.stroke(Pen::ellipse(cx, cy, rx, ry - 1), metal.line, 7);
            pen.stroke(Pen::ellipse(cx, cy, rx, ry - 1), metal.base, 3.5);
            pen.stroke(Pen::PathFn([=](cairo_t* cr) { cairo_arc(cr, cx, cy, rx * 0.9, M_PI * 1.1, M_PI * 1.45); }),
                       metal.light, 1.5);
        } else {
            pen.shaded(Pen::roundRect(cx - 2.5, y + 1, 5, linkHeight - 2, 2.5), metal, 1.5, 1.5);
        }
    }
}

void Props::torch(Pen& pen, double cx, double y, double s, bool withGlow) {
    // The glow goes first so that it lies behind the torch and does not tint it.
    if (withGlow) pen.glow(cx, y - 46 * s, 34 * s, Palette::torchlight().withAlpha(0.8), 4);
    // Bracket on the wall and a wooden handle in an iron cup.
    pen.shaded(Pen::rect(cx - 5 * s, y + 6 * s, 10 * s, 36 * s), Palette::iron(), 2 * s, 2);
    pen.shaded(Pen::roundRect(cx - 12 * s, y + 34 * s, 24 * s, 10 * s, 3 * s), Palette::iron(), 2 * s, 2);
    pen.shaded(Pen::polygon({{cx - 7 * s, y - 16 * s}, {cx + 7 * s, y - 16 * s}, {cx + 4 * s, y + 30 * s},
                             {cx - 4 * s, y + 30 * s}}),
               Palette::wood(), 3 * s, 2);
    pen.shaded(Pen::polygon({{cx - 13 * s, y - 24 * s}, {cx + 13 * s, y - 24 * s}, {cx + 8 * s, y - 10 * s},
                             {cx - 8 * s, y - 10 * s}}),
               Palette::iron(), 3 * s, 2);
    // Flame: orange tongue, yellow heart, pale core.
    pen.shaded(Pen::blob({{cx, y - 70 * s}, {cx + 9 * s, y - 50 * s}, {cx + 14 * s, y - 32 * s},
                          {cx + 6 * s, y - 22 * s}, {cx - 6 * s, y - 22 * s}, {cx - 14 * s, y - 34 * s},
                          {cx - 7 * s, y - 48 * s}}),
               Tone{Colour::hex(0xff8a1e), Colour::hex(0xffb347), Colour::hex(0xe0541a), Colour::hex(0x5a1a08)},
               3 * s, 2);
    pen.fill(Pen::blob({{cx + 1 * s, y - 56 * s}, {cx + 8 * s, y - 36 * s}, {cx + 3 * s, y - 25 * s},
                        {cx - 5 * s, y - 26 * s}, {cx - 8 * s, y - 36 * s}}),
             Colour::hex(0xffd84a));
    pen.fill(Pen::ellipse(cx, y - 31 * s, 4 * s, 7 * s), Colour::hex(0xfff4c0));
}

void Props::crystal(Pen& pen, double cx, double baseY, double w, double h, double angleDeg, const Tone& tone) {
    cairo_t* cr = pen.cr();
    cairo_save(cr);
    // The foot becomes the origin and up is negative y, so a positive angle leans the tip to the
    // right.
    cairo_translate(cr, cx, baseY);
    cairo_rotate(cr, angleDeg * M_PI / 180);
    const double hw = w / 2;
    const std::vector<Point> outline = {{0, -h}, {hw, -h * 0.72}, {hw * 0.85, 0}, {-hw * 0.85, 0}, {-hw, -h * 0.72}};
    // No rim here, because the two facets below do the shading. They leave a strip from -0.2 to
    // 0.3 of the half width in the base colour.
    pen.shaded(Pen::polygon(outline), tone, 0);
    pen.fill(Pen::polygon({{0, -h}, {-hw, -h * 0.72}, {-hw * 0.85, 0}, {-hw * 0.2, 0}, {-hw * 0.2, -h * 0.72}}),
             tone.light);
    pen.fill(Pen::polygon({{0, -h}, {hw, -h * 0.72}, {hw * 0.85, 0}, {hw * 0.3, 0}, {hw * 0.3, -h * 0.72}}),
             tone.shade);
    pen.stroke(Pen::PathFn([=](cairo_t* c) {
                   cairo_move_to(c, -hw * 0.55, -h * 0.6);
                   cairo_line_to(c, -hw * 0.55, -h * 0.2);
               }),
               Colour::hex(0xffffff, 0.85), std::max(1.5, w * 0.07));
    // This line is centred on the edge, so one unit of it falls over the facets and covers their
    // outer borders.
    pen.stroke(Pen::polygon(outline), tone.line, 2);
    cairo_restore(cr);
}

void Props::cloud(Pen& pen, double x, double y, double w, double h, double shade) {
    const double b = y + h - 6;
    // The circles and the rectangle are separate subpaths in one path, so the outline surrounds
    // them as a whole and no inner lines show.
    auto puffs = [=](double dy) {
        return Pen::PathFn([=](cairo_t* cr) {
            const double circles[][3] = {{0.2, 0.72, 0.2}, {0.38, 0.48, 0.3}, {0.6, 0.4, 0.34},
                                         {0.8, 0.66, 0.22}, {0.5, 0.7, 0.26}};
            for (const auto& c : circles) {
                cairo_new_sub_path(cr);
                // The smaller of a width-based and a height-based radius is used, so the puffs
                // stay round and do not swell when the box is stretched one way.
                cairo_arc(cr, x + w * c[0], y + h * c[1] + dy, std::min(w * c[2] * 0.62, h * c[2] * 1.45), 0, 2 * M_PI);
            }
            cairo_rectangle(cr, x + w * 0.12, y + h * 0.62 + dy, w * 0.76, b - (y + h * 0.62));
        });
    };
    const Tone white{Colour::hex(0xf7fbff), Colour::hex(0xffffff), Colour::hex(0xc8dcef).mix(Colour::hex(0xa9c4de), 1 - shade),
                     Colour::hex(0x56708c)};
    pen.shaded(puffs(0), white, 9, 2);
}

void Props::star(Pen& pen, double cx, double cy, double r, int points, double inner, const Tone& tone,
                 double rotationDeg, double line) {
    std::vector<Point> pts;
    // Outer and inner corners alternate, so five points need ten corners 36 degrees apart. The
    // default start of -90 degrees points one tip up, since y grows downwards.
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotationDeg * M_PI / 180 + i * M_PI / points;
        const double rr = (i % 2 == 0) ? r : r * inner;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    pen.shaded(Pen::polygon(pts), tone, r * 0.12, line);
}

// The height includes the half circle, so it should be at least half the width. With w 40 and h
// 100 the sides rise 80 and the arc adds the last 20.
Pen::PathFn Props::arch(double x, double bottom, double w, double h) {
    return [=](cairo_t* cr) {
        const double r = w / 2;
        cairo_move_to(cr, x, bottom);
        cairo_line_to(cr, x, bottom - h + r);
        cairo_arc(cr, x + r, bottom - h + r, r, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + w, bottom);
        cairo_close_path(cr);
    };
}

}  // namespace vhtools
