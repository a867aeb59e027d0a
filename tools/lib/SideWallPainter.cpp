/*
 * Chooses a side-wall picture from its name and paints it in layers, stone first and then whatever
 * stands out of it. The drawing code works as if for the left wall, and a mirrored transform turns
 * the result into the right one. Inner dungeon pictures share one pillar and differ in the feature
 * added to it. Random layouts come from fixed seeds, so a picture comes out the same on each run.
 */
#include "SideWallPainter.h"

#include "Props.h"
#include "Rng.h"
#include "StoneWall.h"

#include <cmath>

namespace vhtools {

namespace {

const Tone kSpineStone = Tone::of(Colour::hex(0x5b524b));
const Tone kOuterStone = Tone::of(Colour::hex(0x463e38));
const Tone kVioletDark = Tone::of(Colour::hex(0x2f2145));

// Rows of 60 or 80 units both divide 1200 evenly, into 20 or 15 rows, so the courses line up where
// pictures of that height are stacked.
StoneStyle sideStyle(const Tone& tone, std::uint64_t seed, double rowHeight = 60) {
    return {.tone = tone, .mortar = tone.base.darker(0.55), .seed = seed, .rowHeight = rowHeight, .minWidth = 40,
            .maxWidth = 80, .variation = 0.035, .radius = 4, .rim = 4};
}

// The part of the width taken by the pillar. The pillar and its features both measure from it, so
// features stay attached when it changes.
constexpr double kSpineShare = 0.55;

}  // namespace

bool SideWallPainter::paint(const std::string& name, Pen& pen, int width, int height) {
    const bool right = name.find("right") != std::string::npos;
    const std::string stem = name.substr(0, 3);
    // The tail is what follows the side word: a name ending in "left3" gives "3", and one ending
    // in "left" gives an empty tail.
    const std::string tail = name.substr(name.find(right ? "right" : "left") + (right ? 5 : 4));
    if (stem != "lv1" && stem != "lv2") return false;
    cairo_t* cr = pen.cr();
    cairo_save(cr);
    if (right) {
        // Maps x = 0 to the right edge and x = width to the left edge, so the outer side of the
        // drawing ends up on the right.
        cairo_translate(cr, width, 0);
        cairo_scale(cr, -1, 1);
    }
    const double w = width, h = height;
    if (stem == "lv2" && tail.empty()) {
        crystalWall(pen, w, h, right ? 62 : 61);
    } else if (stem == "lv1" && tail == "0") {
        outerWall(pen, w, h, right ? 52 : 51);
    } else if (stem == "lv1" && (tail.empty() || tail == "2" || tail == "3" || tail == "4")) {
        dungeonSpine(pen, w, h);
        // An empty tail stands for variant 1; otherwise the digit is the variant.
        innerFeature(pen, tail.empty() ? 1 : tail[0] - '0', w, h);
    } else {
        // The transform has to be undone on this path too, before the name is refused.
        cairo_restore(cr);
        return false;
    }
    cairo_restore(cr);
    return true;
}

// The far, darkest layer: solid dark stone falling into shadow towards the playfield.
void SideWallPainter::outerWall(Pen& pen, double w, double h, std::uint64_t seed) {
    StoneWall::paint(pen, sideStyle(kOuterStone, seed), 0, 0, w, h);
    pen.fill(Pen::rect(w - 30, 0, 30, h), Colour::hex(0x000000, 0.22));
    // The strips overlap, so the last 14 units are darkened twice, to about 41 percent, and the 16
    // before them only by 22.
    pen.fill(Pen::rect(w - 14, 0, 14, h), Colour::hex(0x000000, 0.25));
    pen.fill(Pen::rect(w - 3, 0, 3, h), kOuterStone.line);
}

// The nearer pillar that every inner picture of the dungeon shares.
void SideWallPainter::dungeonSpine(Pen& pen, double w, double h) {
    const double sw = w * kSpineShare;
    // The seed is fixed instead of depending on side or variant, so the pillar's stones match in
    // all inner pictures.
    StoneWall::paint(pen, sideStyle(kSpineStone, 50), 0, 0, sw, h);
    // A dressed edge stone runs up the pillar's inner side.
    pen.fill(Pen::rect(sw - 14, 0, 14, h), kSpineStone.light.shifted(-0.05));
    pen.fill(Pen::rect(sw - 5, 0, 5, h), kSpineStone.shade);
    pen.fill(Pen::rect(sw - 1, 0, 3, h), kSpineStone.line);
    pen.fill(Pen::rect(sw - 16, 0, 2, h), kSpineStone.line.withAlpha(0.6));
}

// What stands out of the pillar towards the playfield, one of four kinds. Kept clear of
// the top and bottom edges so that any kind can stand on any other.
void SideWallPainter::innerFeature(Pen& pen, int variant, double w, double h) {
    const double sw = w * kSpineShare;
    const double m = 60;
    // Seeded by variant only, so the left and right pictures get the same blocks.
    Rng rng("lv1_side", static_cast<std::uint64_t>(variant));
    switch (variant) {
        case 1: {  // jutting blocks
            // Blocks are at most 80 high and start at least 150 apart, so they never touch. Each
            // starts above h - 120 and so ends at least 40 units before the bottom edge.
            for (double y = m + 30; y < h - m - 60; y += rng.range(150, 260)) {
                const double bh = rng.range(40, 80), bw = rng.range(0.2, 0.4) * w;
                // At most 0.4 of the width beyond the pillar's 0.55, so a block stays within 0.95
                // of the picture. The height is drawn before the width, and swapping them would
                // change the layout.
                pen.shaded(Pen::roundRect(sw - 10, y, bw + 10, bh, 4), kSpineStone.shifted(0.04), 5);
                pen.fill(Pen::rect(sw - 6, y + bh + 2, bw + 4, 6), Colour::hex(0x000000, 0.3));
            }
            break;
        }
        case 2: {  // wooden scaffold: a post tied to the pillar by beams
            const double px = sw + (w - sw) * 0.55;
            for (double y : {200.0, 600.0, 1000.0}) Props::woodBeam(pen, sw - 8, y, px - sw + 22, 24, Palette::wood().shifted(-0.06));
            // The post is painted after the beams so that it covers them where they cross; their
            // ends show 2 units past it.
            Props::woodBeam(pen, px - 12, m, 24, h - 2 * m, Palette::wood().shifted(-0.08));
            for (double y : {224.0, 624.0}) {
                // The same line is stroked twice, 11 wide in dark and then 7 wide in wood, which
                // leaves a 2-unit outline along both sides.
                pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                               cairo_move_to(cr, sw, y + 160);
                               cairo_line_to(cr, px, y + 10);
                           }),
                           Palette::wood().line, 11);
                pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                               cairo_move_to(cr, sw, y + 160);
                               cairo_line_to(cr, px, y + 10);
                           }),
                           Palette::wood().shifted(-0.06).base, 7);
            }
            break;
        }
        case 3: {  // a big pipe leaving the pillar and going back into it
            const double px = sw + (w - sw) * 0.45;
            Props::pipe(pen, px, m + 14, h - m - 14, 26, Palette::iron().shifted(-0.06), 180, 110);
            // The elbows are 28 high and the pipe ends 14 inside them, at their middle, so its cut
            // ends are hidden.
            for (double y : {m, h - m - 28}) pen.shaded(Pen::rect(sw - 10, y, px - sw + 26, 28), Palette::iron().shifted(-0.06), 4);
            const double vy = h / 2;
            pen.shaded(Pen::circle(px, vy, 22), Tone::of(Colour::hex(0xa8322a)), 0, 2);
            pen.fill(Pen::circle(px, vy, 14), Colour::hex(0x2a1d16));
            pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                           // Three full diameters 60 degrees apart make six spokes. They reach
                           // radius 20, between the hole at 14 and the rim at 22, so their ends
                           // rest on the rim.
                           for (int i = 0; i < 3; ++i) {
                               const double a = i * M_PI / 3;
                               cairo_move_to(cr, px + 20 * std::cos(a), vy + 20 * std::sin(a));
                               cairo_line_to(cr, px - 20 * std::cos(a), vy - 20 * std::sin(a));
                           }
                       }),
                       Colour::hex(0xd04a3a), 4);
            pen.shaded(Pen::circle(px, vy, 5), Palette::iron(), 0, 1.5);
            break;
        }
        default: {  // a banner, a torch and a hanging chain
            // The heights in this variant are fixed, from 140 to 1120, and do not follow h, so
            // they suit a picture 1200 high.
            const double bx = sw - 4, bw = (w - sw) * 0.7;
            pen.shaded(Pen::rect(bx - 6, 140, bw + 16, 10), Palette::iron(), 2, 1.5);
            const Tone red = Tone::of(Colour::hex(0xa8262a));
            pen.shaded(Pen::polygon({{bx, 150}, {bx + bw, 150}, {bx + bw, 460}, {bx + bw / 2, 420}, {bx, 460}}), red, 5);
            Props::star(pen, bx + bw / 2, 260, bw * 0.3, 5, 0.45, Tone::of(Colour::hex(0xf2c14e)), -90, 1.5);
            Props::torch(pen, sw + (w - sw) * 0.35, 700, 0.7, true);
            Props::chain(pen, sw + (w - sw) * 0.5, 860, 1120, 18, Palette::iron().shifted(-0.05));
            break;
        }
    }
}

// Crystal-hall side walls: dark violet stone with a broken edge and crystals jutting out.
void SideWallPainter::crystalWall(Pen& pen, double w, double h, std::uint64_t seed) {
    const PeriodicProfile edge{w * 0.6, {{w * 0.07, 3, seed * 0.7}, {w * 0.04, 8, seed * 1.3}}};
    std::vector<Point> pts = edge.sample(0, h, 6);
    // The two closing corners lie 10 units outside the picture, which keeps the shape's straight
    // back side out of view.
    pts.push_back({-10, h});
    pts.push_back({-10, 0});
    StoneWall::paintInside(pen, sideStyle(kVioletDark, seed, 80), Pen::polygon(pts), 0, 0, w, h);
    // Sampled again without the closing corners, so that only the broken edge gets a line.
    std::vector<Point> line = edge.sample(0, h, 6);
    pen.stroke(Pen::PathFn([line](cairo_t* cr) {
                   cairo_move_to(cr, line[0].x, line[0].y);
                   for (const auto& p : line) cairo_line_to(cr, p.x, p.y);
               }),
               kVioletDark.line, 4);
    // At a height of 1200 the cyan groups stand at 150, 450, 750 and 1050. The next picture's
    // first group follows 300 units after the last, so the spacing carries on across the join.
    for (double y = 150; y < h; y += 300) {
        // The foot sits 6 units inside the edge, so the crystal seems to grow out of the stone.
        const double x = edge.at(y) - 6;
        pen.glow(x + 8, y - 14, w * 0.32, Palette::cyan().base.withAlpha(0.5), 3);
        Props::crystal(pen, x, y, 20, w * 0.34, 50, Palette::cyan());
        Props::crystal(pen, x, y + 10, 14, w * 0.24, 80, Palette::cyan().shifted(-0.08));
    }
    // Pink crystals fall halfway between the cyan groups, at 300, 600 and 900, and none has its
    // foot on the join.
    for (double y = 300; y < h; y += 300) Props::crystal(pen, edge.at(y) - 4, y, 12, w * 0.2, 65, Palette::pink());
}

}  // namespace vhtools
