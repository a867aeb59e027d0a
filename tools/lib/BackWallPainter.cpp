/*
 * Paints the scenery behind a tower that climbs from a dungeon through crystal halls and open sky
 * to a night summit. One entry point picks a picture by name, and each picture is built from back
 * to front: wall or sky first, then openings, ledges and props, because later paint covers earlier
 * paint. The helpers in the unnamed namespace draw the shapes that pictures share; y grows
 * downwards, and things that stand on something are placed by their bottom edge. Random variation
 * comes from generators seeded with fixed strings, so adding or reordering draws changes what
 * follows in that picture.
 */
#include "BackWallPainter.h"

#include "Props.h"
#include "Rng.h"
#include "TowerStyles.h"

#include <cmath>
#include <tuple>

namespace vhtools {

namespace {

// Shapes that run from side to side start at -10 and are W + 20 wide, which pushes their end
// outlines past the picture's borders.
constexpr double W = TowerStyles::kWidth;
constexpr double H = TowerStyles::kHeight;

void dungeonWall(Pen& pen, double y0 = 0, double y1 = H) { StoneWall::paint(pen, TowerStyles::dungeon(), 0, y0, W, y1); }
void crystalWall(Pen& pen, double y0 = 0, double y1 = H) { StoneWall::paint(pen, TowerStyles::crystal(), 0, y0, W, y1); }

// A stone ledge across the wall: the floor of one storey, with corbels under it.
void ledge(Pen& pen, double y, const Tone& stone, double depth = 30) {
    // The corbels go first so that the slab's outline lies over their tops. With the default depth
    // of 30 a ledge takes up 64 in height: 30 for the slab and 34 for the corbels.
    for (double cx : {150.0, 430.0, 710.0})
        pen.shaded(Pen::polygon({{cx - 34, y + depth}, {cx + 34, y + depth}, {cx + 18, y + depth + 34},
                                 {cx - 18, y + depth + 34}}),
                   stone.shifted(-0.04), 4);
    pen.shaded(Pen::rect(-10, y, W + 20, depth), stone.shifted(0.06), 6);
    // The translucent strip comes last and so darkens both the wall and the corbels, like a shadow
    // cast by the slab.
    pen.fill(Pen::rect(-10, y + depth + 2, W + 20, 6), Colour::hex(0x000000, 0.25));
}

// The hoops are 8 high and centred at 20% and 80% of the height, so they stay in proportion for
// barrels of different sizes.
void barrel(Pen& pen, double x, double bottom, double w, double h) {
    pen.shaded(Pen::roundRect(x, bottom - h, w, h, w * 0.3), Palette::wood().shifted(0.03), 5);
    for (double t : {0.2, 0.8})
        pen.shaded(Pen::rect(x + 1, bottom - h * t - 4, w - 2, 8), Palette::iron(), 2, 1.5);
}

void crate(Pen& pen, double x, double bottom, double s) {
    const Tone wood = Palette::wood().shifted(0.08);
    pen.shaded(Pen::rect(x, bottom - s, s, s), wood, 5);
    // The cross is drawn before the inner frame, so the frame's stroke covers the four ends of the
    // braces.
    pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                   cairo_move_to(cr, x + 6, bottom - s + 6);
                   cairo_line_to(cr, x + s - 6, bottom - 6);
                   cairo_move_to(cr, x + s - 6, bottom - s + 6);
                   cairo_line_to(cr, x + 6, bottom - 6);
               }),
               wood.shade, 5);
    pen.stroke(Pen::rect(x + 6, bottom - s + 6, s - 12, s - 12), wood.line, 2);
}

// A dark opening in the wall lit from inside.
void litWindow(Pen& pen, double x, double bottom, double w, double h, const Colour& inside, const Colour& light,
               const Tone& frame) {
    // The frame is the same arch enlarged: 14 more at each side and at the top, since 24 of extra
    // height less the 10 it is lowered leaves 14. The 10 below the opening disappears behind the
    // sill, which is 16 high and drawn last.
    pen.shaded(Props::arch(x - 14, bottom + 10, w + 28, h + 24), frame, 5);
    pen.shaded(Props::arch(x, bottom, w, h), Tone{inside, inside, inside, frame.line}, 0, 2);
    // The clip keeps the light inside the opening; without it the glow would spill over the frame
    // and the wall.
    pen.clipped(Props::arch(x, bottom, w, h), [&] { pen.glow(x + w / 2, bottom - h * 0.35, w * 0.7, light, 4); });
    pen.shaded(Pen::rect(x - 18, bottom, w + 36, 16), frame.shifted(0.05), 4);
}

void crystalCluster(Pen& pen, double cx, double baseY, double s, Rng& rng, bool hanging = false) {
    const double dir = hanging ? 180 : 0;
    // Each cluster takes two draws from the caller's generator, this colour choice and the tilt of
    // the middle crystal. Clusters sharing a generator therefore depend on the order in which they
    // are painted.
    const Tone a = rng.chance(0.5) ? Palette::cyan() : Palette::pink();
    // Picks the colour that a did not get, telling the two apart by their red share. This needs
    // pink above 0.5 and cyan not above it; a palette change that breaks this gives both crystals
    // the same colour.
    const Tone b = (a.base.r > 0.5) ? Palette::cyan() : Palette::pink();
    pen.glow(cx, baseY + (hanging ? 40 : -40) * s, 70 * s, a.base.withAlpha(0.5), 3);
    Props::crystal(pen, cx - 26 * s, baseY, 26 * s, 70 * s, dir - 24, b);
    Props::crystal(pen, cx + 24 * s, baseY, 28 * s, 80 * s, dir + 20, a);
    // The tall middle crystal follows the two side ones to stand in front of them, and the
    // smallest goes in front of all three.
    Props::crystal(pen, cx, baseY, 36 * s, 120 * s, dir + rng.range(-6, 6), a);
    Props::crystal(pen, cx + 8 * s, baseY, 18 * s, 46 * s, dir + 40, b);
}

void sparkle(Pen& pen, double cx, double cy, double r) {
    Props::star(pen, cx, cy, r, 4, 0.28, Tone::of(Colour::hex(0xe9fbff)), -90, 1.5);
}

void sky(Pen& pen) { pen.paint(Palette::sky()); }

// Flat bands of dusk from the sky colour at `bottom` to the night at `top`.
void duskBands(Pen& pen, double top, double bottom) {
    const Colour bands[] = {Colour::hex(0x8fc7ec), Colour::hex(0x76aee0), Colour::hex(0x5f8fd0),
                            Colour::hex(0x4b72b8), Colour::hex(0x3a579c), Colour::hex(0x2a3f7e),
                            Colour::hex(0x1c2a5e), Palette::night()};
    // Must equal the number of colours above, as it both divides the height and bounds the index
    // into them.
    const int n = 8;
    // Works from the lowest band up. Each pass fills everything from its wavy edge to above the
    // picture, and the next colour covers the upper part again. From 860 to 260 the edges lie 75
    // apart: the first at 785, the last at 260.
    for (int i = 0; i < n; ++i) {
        const double y = bottom - (bottom - top) * (i + 1) / n;
        // The waves grow from 10 to 24 and shift in phase, so the edges do not run parallel. Two
        // neighbours need at most 22 + 24 = 46 between them; a total height under 8 * 46 = 368
        // could let edges cross.
        const double amp = 10 + 2 * i;
        pen.fill(Pen::PathFn([=](cairo_t* cr) {
                     cairo_move_to(cr, -10, y);
                     for (double x = -10; x <= W + 10; x += 10)
                         cairo_line_to(cr, x, y + amp * std::sin(x / 95.0 + i * 1.3));
                     cairo_line_to(cr, W + 10, -10);
                     cairo_line_to(cr, -10, -10);
                     cairo_close_path(cr);
                 }),
                 bands[i]);
    }
}

void starField(Pen& pen, const char* seed, double y0, double y1, int count) {
    Rng rng(seed);
    const Tone white = Tone::of(Colour::hex(0xfff9e0));
    const Tone blue = Tone::of(Colour::hex(0xcfe3ff));
    // Stars are drawn one after another from a single generator, so a higher count adds stars at
    // the end and leaves the earlier ones where they were.
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(20, W - 20), y = rng.range(y0, y1);
        // Kinds 0 to 2 give plain dots, 3 and 4 a four-pointed star in white or blue, and the last
        // a yellow five-pointed one.
        const int kind = rng.between(0, 5);
        if (kind <= 2)
            pen.fill(Pen::circle(x, y, rng.range(1.2, 2.4)), Colour::hex(0xfff6d8, rng.range(0.6, 1)));
        else if (kind <= 4)
            Props::star(pen, x, y, rng.range(5, 8), 4, 0.3, kind == 3 ? white : blue, -90, 1.5);
        else
            Props::star(pen, x, y, rng.range(7, 10), 5, 0.45, Tone::of(Colour::hex(0xffe27a)), -90, 1.5);
    }
}

void floatingRock(Pen& pen, double cx, double cy, double s) {
    // cy is the level of the rock's top, not its middle: the stone hangs down to 46 * s below it.
    // The green strip reaches 1 * s past that level, so no gap shows between the two.
    const Tone stone = Palette::ruinStone();
    pen.shaded(Pen::polygon({{cx - 40 * s, cy}, {cx + 44 * s, cy - 4 * s}, {cx + 30 * s, cy + 22 * s},
                             {cx + 8 * s, cy + 46 * s}, {cx - 20 * s, cy + 24 * s}}),
               stone, 5);
    pen.shaded(Pen::rect(cx - 42 * s, cy - 9 * s, 88 * s, 10 * s), Tone::of(Colour::hex(0x7bbf5a)), 3);
}

void birds(Pen& pen, double x, double y) {
    // Offsets from the first bird, which sits at the given point. The flock spreads 30 to the
    // left, 62 to the right and 40 down, without counting the wings.
    const double offs[][2] = {{0, 0}, {34, 18}, {-30, 22}, {62, 40}};
    for (const auto& o : offs)
        pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                       const double bx = x + o[0], by = y + o[1];
                       cairo_move_to(cr, bx - 12, by - 5);
                       cairo_curve_to(cr, bx - 8, by - 9, bx - 3, by - 6, bx, by);
                       cairo_curve_to(cr, bx + 3, by - 6, bx + 8, by - 9, bx + 12, by - 5);
                   }),
                   Colour::hex(0x3a4a66), 3);
}

// A slab of broken floor jutting out of a ruined side wall.
void brokenSlab(Pen& pen, bool fromLeft, double y, double reach) {
    const Tone stone = Palette::ruinStone().shifted(0.05);
    // The slab is described once as distances from its wall, and d turns them inwards. With a
    // reach of 260 from the right, the tip lies at W - 260.
    const double x0 = fromLeft ? 0 : W, d = fromLeft ? 1 : -1;
    pen.shaded(Pen::polygon({{x0, y}, {x0 + d * reach, y + 4}, {x0 + d * (reach - 26), y + 18},
                             {x0 + d * (reach - 12), y + 30}, {x0 + d * (reach * 0.55), y + 38},
                             {x0 + d * (reach * 0.3), y + 62}, {x0, y + 64}}),
               stone, 6);
    // A rectangle grows to the right only, so for the right-hand wall its left edge has to be
    // moved in by the full width instead of being mirrored with d.
    pen.shaded(Pen::rect(fromLeft ? x0 : x0 - reach * 0.8, y - 8, reach * 0.8, 9), Tone::of(Colour::hex(0x7bbf5a)), 3);
    floatingRock(pen, x0 + d * (reach + 40), y + 70, 0.4);
}

void moon(Pen& pen, double cx, double cy, double r) {
    pen.glow(cx, cy, r * 2.2, Colour::hex(0xfff3c4, 0.6), 4);
    pen.shaded(Pen::circle(cx, cy, r), Tone::of(Colour::hex(0xfff0b8)), 6);
    pen.fill(Pen::circle(cx + r * 0.35, cy - r * 0.2, r * 0.18), Colour::hex(0xe8d89a));
    pen.fill(Pen::circle(cx - r * 0.3, cy + r * 0.35, r * 0.12), Colour::hex(0xe8d89a));
}

}  // namespace

// Pictures are chosen by exact name. An unknown name paints nothing and returns false, so the
// caller can tell it from a finished picture.
bool BackWallPainter::paint(const std::string& name, Pen& pen) {
    if (name == "startbg") startbg(pen);
    else if (name == "lv1_bottom") lv1Bottom(pen);
    else if (name == "lv1_repeat") lv1Repeat(pen);
    else if (name == "lv1_top") lv1Top(pen);
    else if (name == "lv2_bottom") lv2Bottom(pen);
    else if (name == "lv2_repeat") lv2Repeat(pen);
    else if (name == "lv2_top") lv2Top(pen);
    else if (name == "lv3_bottom") lv3Bottom(pen);
    else if (name == "lv3_bg") lv3Bg(pen);
    else if (name == "lv3_top") lv3Top(pen);
    else if (name == "lv4_bg") lv4Bg(pen);
    else return false;
    return true;
}

// The ground floor: the gate the knight starts from and the flagstones in front of it.
void BackWallPainter::startbg(Pen& pen) {
    const Tone stone = Palette::dungeonStone();
    dungeonWall(pen);
    TowerStyles::dungeonPipes(pen, 0, 1000);
    // Gate: a stone arch with two iron-banded wooden doors.
    pen.shaded(Props::arch(286, 1000, 288, 380), stone.shifted(0.08), 7);
    // The dark arch is 3 wider at each side and 10 taller than the doors, and what shows of it
    // reads as the gap around them.
    pen.shaded(Props::arch(310, 1000, 240, 350), Tone::of(Colour::hex(0x2a1d16)), 0);
    const Tone door = Palette::wood().shifted(-0.03);
    for (int half = 0; half < 2; ++half) {
        // The halves are 112 wide but 116 apart, covering 316 to 428 and 432 to 544. The 4 between
        // them lets the dark arch show as the slit where the doors meet.
        const double x = 316 + half * 116;
        // The door rectangles begin at 640 with square corners, while the arch has its crown at
        // 660. Clipping both halves to the same arch gives them one rounded top.
        pen.clipped(Props::arch(316, 1000, 228, 340), [&] {
            pen.shaded(Pen::rect(x, 640, 112, 360), door, 5);
            for (double px = x + 28; px < x + 112; px += 28)
                pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                               cairo_move_to(cr, px, 640);
                               cairo_line_to(cr, px, 1000);
                           }),
                           door.shade, 3);
            for (double by : {720.0, 850.0, 960.0}) {
                pen.shaded(Pen::rect(x, by, 112, 16), Palette::iron(), 3);
                for (double sx = x + 12; sx < x + 112; sx += 24) pen.fill(Pen::circle(sx, by + 8, 3), Palette::iron().light);
            }
        });
    }
    pen.shaded(Pen::circle(418, 900, 10), Palette::iron(), 2);
    pen.shaded(Pen::circle(442, 900, 10), Palette::iron(), 2);
    // A smaller dark disc over each iron one turns it into a ring handle, 12 to either side of the
    // gate's middle at 430.
    pen.shaded(Pen::circle(418, 900, 5), Tone::of(Colour::hex(0x2a1d16)), 0, 1.5);
    pen.shaded(Pen::circle(442, 900, 5), Tone::of(Colour::hex(0x2a1d16)), 0, 1.5);
    // Key stone and two torches beside the gate.
    pen.shaded(Pen::polygon({{412, 612}, {448, 612}, {440, 656}, {420, 656}}), stone.shifted(0.12), 4);
    Props::torch(pen, 250, 800, 1.1, true);
    Props::torch(pen, 610, 800, 1.1, true);
    // Flagstone floor.
    StoneStyle floor = TowerStyles::dungeon();
    // The style was copied above, so these changes affect the floor alone and leave the wall's
    // style as it is.
    floor.seed = 12;
    floor.rowHeight = 50;
    floor.tone = stone.shifted(-0.12);
    StoneWall::paint(pen, floor, 0, 1010, W, H);
    // The step spans 994 to 1016 and is painted after the floor, which hides both the foot of the
    // gate at 1000 and the seam where the flagstones begin at 1010.
    pen.shaded(Pen::rect(-10, 994, W + 20, 22), stone.shifted(0.1), 6);
    pen.fill(Pen::rect(-10, 1018, W + 20, 8), Colour::hex(0x000000, 0.3));
}

// The dungeon's first storey: a wooden scaffold with crates and barrels.
void BackWallPainter::lv1Bottom(Pen& pen) {
    const Tone stone = Palette::dungeonStone();
    dungeonWall(pen);
    TowerStyles::dungeonPipes(pen, 0, H);
    litWindow(pen, 380, 420, 100, 150, Colour::hex(0x1a1420), Palette::torchlight(), stone.shifted(0.06));
    for (double bx : {402.0, 430.0, 458.0})
        pen.shaded(Pen::rect(bx - 3, 290, 6, 130), Palette::iron(), 1.5, 1.5);
    Props::torch(pen, 300, 380, 0.9, true);
    ledge(pen, 1090, stone);
    // Scaffold: two posts on the ledge carry a plank floor; braces under it.
    for (double px : {250.0, 600.0}) Props::woodBeam(pen, px - 14, 740, 28, 350, Palette::wood());
    // Each brace is stroked twice, 12 wide in the line colour and then 8 wide in the wood colour,
    // which leaves a 2-wide outline on both sides. The px test leans them towards each other: from
    // 250 to 360 and from 600 to 490.
    for (double px : {250.0, 600.0})
        pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                       cairo_move_to(cr, px, 1000);
                       cairo_line_to(cr, px + (px < 400 ? 110 : -110), 760);
                   }),
                   Palette::wood().line, 12);
    for (double px : {250.0, 600.0})
        pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                       cairo_move_to(cr, px, 1000);
                       cairo_line_to(cr, px + (px < 400 ? 110 : -110), 760);
                   }),
                   Palette::wood().base, 8);
    // The floor covers 712 to 742 and so overlaps the posts, which start at 740. Its top, 712, is
    // where the crates and barrels stand.
    Props::woodBeam(pen, 170, 712, 520, 30, Palette::wood().shifted(0.05));
    crate(pen, 200, 712, 70);
    crate(pen, 272, 712, 56);
    // Stands on the first crate, whose top is at 712 - 70 = 642. A change to that crate's size has
    // to be carried over here.
    crate(pen, 214, 642, 50);
    barrel(pen, 560, 712, 54, 76);
    barrel(pen, 618, 712, 50, 70);
    Props::chain(pen, 470, 600, 712, 18, Palette::iron());
}

// The dungeon storey that repeats: a ledge, an alcove between torches, hanging chains.
void BackWallPainter::lv1Repeat(Pen& pen) {
    const Tone stone = Palette::dungeonStone();
    dungeonWall(pen);
    TowerStyles::dungeonPipes(pen, 0, H);
    litWindow(pen, 365, 420, 130, 190, Colour::hex(0x2a160e), Palette::torchlight(), stone.shifted(0.06));
    Props::torch(pen, 300, 390, 0.9, true);
    Props::torch(pen, 560, 390, 0.9, true);
    ledge(pen, 560, stone);
    Props::chain(pen, 400, 590, 770, 18, Palette::iron());
    Props::chain(pen, 470, 590, 700, 18, Palette::iron());
    // With y growing downwards, the arc from 0 to pi is the lower half of the circle: a hook from
    // (412, 784) round underneath to (388, 784), just below the chain that ends at 770.
    pen.shaded(Pen::PathFn([](cairo_t* cr) {
                   cairo_arc(cr, 400, 784, 12, 0, M_PI);
               }),
               Palette::iron(), 0, 2);
    // A wooden gallery beam with braces lower down.
    Props::woodBeam(pen, 150, 900, 560, 30, Palette::wood());
    for (double px : {190.0, 670.0}) {
        // Mirrors the right-hand brace. The feet point outwards, at 160 and 700, and the tops meet
        // the beam's underside at 930, at 250 and 610.
        const double d = px < 400 ? 1 : -1;
        pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                       cairo_move_to(cr, px - d * 30, 1060);
                       cairo_line_to(cr, px + d * 60, 930);
                   }),
                   Palette::wood().line, 14);
        pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                       cairo_move_to(cr, px - d * 30, 1060);
                       cairo_line_to(cr, px + d * 60, 930);
                   }),
                   Palette::wood().base, 10);
        // The iron plate is centred on the foot of the brace at 1060 and covers its cut end, so it
        // has to follow both strokes.
        pen.shaded(Pen::rect(px - d * 30 - 10, 1052, 20, 16), Palette::iron(), 2, 1.5);
    }
}

// The dungeon's ceiling: a great beam, and the violet stone of the crystal halls above it.
void BackWallPainter::lv1Top(Pen& pen) {
    const Tone stone = Palette::dungeonStone();
    // The two walls overlap between 600 and 640, the crystal one on top. The beam painted later
    // covers 620 to 680 and hides the seam at 640.
    dungeonWall(pen, 600, H);
    crystalWall(pen, 0, 640);
    TowerStyles::dungeonPipes(pen, 700, H);
    for (double px : {232.0, 634.0}) pen.shaded(Pen::rect(px - 16, 690, 32, 16), Palette::iron(), 3);
    for (double cx : {120.0, 430.0, 740.0})
        pen.shaded(Pen::polygon({{cx - 40, 680}, {cx + 40, 680}, {cx + 22, 730}, {cx - 22, 730}}), stone, 4);
    Props::woodBeam(pen, -10, 620, W + 20, 60, Palette::wood());
    Props::torch(pen, 430, 900, 0.9, true);
    Rng rng("lv1_top");
    // The clusters are rooted at 622, just inside the beam's top edge at 620, and are painted
    // after it so that they seem to grow out of the wood.
    crystalCluster(pen, 300, 622, 0.7, rng);
    crystalCluster(pen, 640, 622, 0.55, rng);
    Props::crystal(pen, 470, 624, 20, 50, 10, Palette::pink());
    sparkle(pen, 360, 420, 14);
    sparkle(pen, 560, 300, 10);
    sparkle(pen, 200, 200, 12);
}

// The crystal halls' first storey: a glowing arch over a ledge of crystals.
void BackWallPainter::lv2Bottom(Pen& pen) {
    const Tone stone = Palette::crystalStone();
    crystalWall(pen);
    litWindow(pen, 340, 700, 180, 300, Colour::hex(0x0e2636), Palette::cyan().base, stone.shifted(0.08));
    Rng rng("lv2_bottom");
    crystalCluster(pen, 430, 700, 0.8, rng);
    ledge(pen, 1000, stone.shifted(0.02));
    crystalCluster(pen, 220, 1000, 1.1, rng);
    crystalCluster(pen, 640, 1000, 0.95, rng);
    // Spelling out std::tuple for the first entry sets the element type for the bare braces that
    // follow; without it the list has no type to deduce.
    for (auto [x, y, r] : {std::tuple{260.0, 300.0, 12.0}, {600.0, 240.0, 16.0}, {180.0, 640.0, 10.0}, {680.0, 560.0, 12.0}})
        sparkle(pen, x, y, r);
}

// The crystal storey that repeats: crystals growing on a ledge and hanging under it.
void BackWallPainter::lv2Repeat(Pen& pen) {
    const Tone stone = Palette::crystalStone();
    crystalWall(pen);
    Rng rng("lv2_repeat");
    pen.glow(300, 250, 60, Palette::cyan().base.withAlpha(0.5), 3);
    Props::crystal(pen, 290, 280, 26, 70, -30, Palette::cyan());
    Props::crystal(pen, 305, 280, 18, 44, 10, Palette::cyan());
    pen.glow(570, 340, 50, Palette::pink().base.withAlpha(0.5), 3);
    Props::crystal(pen, 570, 360, 22, 60, 35, Palette::pink());
    ledge(pen, 640, stone.shifted(0.02));
    crystalCluster(pen, 200, 640, 1.0, rng);
    crystalCluster(pen, 430, 640, 1.3, rng);
    crystalCluster(pen, 660, 640, 0.95, rng);
    // At 180 degrees the middle crystal points straight down, and its neighbours lean 15 degrees
    // to either side. The base at 704 is level with the lower ends of the ledge's corbels: 640 +
    // 30 + 34.
    for (double cx : {300.0, 540.0}) {
        Props::crystal(pen, cx, 704, 34, 130, 180, Palette::cyan());
        Props::crystal(pen, cx + 30, 704, 22, 70, 165, Palette::pink());
        Props::crystal(pen, cx - 24, 704, 16, 50, 195, Palette::cyan());
    }
    for (auto [x, y, r] : {std::tuple{250.0, 140.0, 14.0}, {470.0, 420.0, 10.0}, {650.0, 200.0, 16.0},
                           {380.0, 900.0, 12.0}, {200.0, 1040.0, 10.0}, {620.0, 980.0, 14.0}})
        sparkle(pen, x, y, r);
}

// The crystal halls break open: the wall ends in a jagged edge and the sky begins.
void BackWallPainter::lv2Top(Pen& pen) {
    sky(pen);
    TowerStyles::ruins(pen, 0, 800);
    Rng rng("lv2_top");
    std::vector<Point> edge;
    // 21 points run from border to border. The random part and the sine together keep y between
    // 520 and 680.
    for (int i = 0; i <= 20; ++i) {
        const double x = -10 + i * (W + 20) / 20;
        edge.push_back({x, 600 + rng.range(-50, 50) + 30 * std::sin(x / 140)});
    }
    std::vector<Point> shape = edge;
    // Two corners below the picture close the edge into an area. The edge itself is kept apart,
    // because the line further down should follow only the break and not the sides.
    shape.push_back({W + 10, H + 10});
    shape.push_back({-10, H + 10});
    const auto wall = Pen::polygon(shape);
    // The stones start at 500, above the highest point of 520 that the edge can reach, so no part
    // of the shape stays empty.
    StoneWall::paintInside(pen, TowerStyles::crystal(), wall, 0, 500, W, H);
    pen.stroke(Pen::PathFn([edge](cairo_t* cr) {
                   cairo_move_to(cr, edge[0].x, edge[0].y);
                   for (const auto& p : edge) cairo_line_to(cr, p.x, p.y);
               }),
               Palette::crystalStone().line, 4);
    // Loose blocks falling away from the break, and crystals on it.
    for (int i = 0; i < 5; ++i) {
        // y lies between 330 and 470 and a block is 30 high, so even the lowest ends at 500 and
        // stays clear of the break.
        const double x = 150 + i * 140 + rng.range(-30, 30), y = 470 - rng.range(0, 140);
        pen.shaded(Pen::roundRect(x, y, 46, 30, 4), Palette::crystalStone().shifted(0.04), 4);
    }
    // The indices pick edge points by their place among the 20 steps across the width, to match x
    // at 300 and 600. Changing the step count means choosing them again. The extra 18 sinks the
    // roots below the broken edge.
    crystalCluster(pen, 300, edge[7].y + 18, 0.5, rng);
    crystalCluster(pen, 600, edge[14].y + 18, 0.45, rng);
    litWindow(pen, 380, 1000, 100, 160, Colour::hex(0x0e2636), Palette::pink().base, Palette::crystalStone().shifted(0.08));
    birds(pen, 420, 250);
}

// The first of the open sky: broken floors jutting out of the ruined sides.
void BackWallPainter::lv3Bottom(Pen& pen) {
    sky(pen);
    Props::cloud(pen, 300, 150, 240, 100, 0.6);
    TowerStyles::ruins(pen, 0, H);
    brokenSlab(pen, true, 880, 300);
    brokenSlab(pen, false, 480, 260);
    floatingRock(pen, 450, 720, 1.2);
    birds(pen, 520, 980);
}

// Open sky that repeats: clouds and floating rocks between the ruined sides.
void BackWallPainter::lv3Bg(Pen& pen) {
    sky(pen);
    Props::cloud(pen, 180, 230, 280, 118, 0.6);
    Props::cloud(pen, 430, 760, 320, 130, 0.6);
    // Painted after the clouds, so that a cloud reaching the sides passes behind the ruins, while
    // the rocks and birds stay in front.
    TowerStyles::ruins(pen, 0, H);
    floatingRock(pen, 600, 470, 1.3);
    floatingRock(pen, 260, 1010, 1.0);
    birds(pen, 350, 600);
}

// Dusk falls going up: the sky darkens in bands, the ruins end, the summit's spires begin.
void BackWallPainter::lv3Top(Pen& pen) {
    sky(pen);
    duskBands(pen, 260, 860);
    // The last band's edge waves by up to 24 around 260 and can rise to 236. This fills the night
    // colour down to 262 across the whole width.
    pen.fill(Pen::rect(-10, -10, W + 20, 272), Palette::night());
    starField(pen, "lv3_top", 40, 520, 40);
    // The ruins break off about half way up.
    Rng rng("lv3_top.edge");
    std::vector<Point> cut;
    // The cut lies between 660 and 740 at the sides and 200 lower within 300 of the middle. The
    // ruins are painted from 560, above its highest point, and the clip alone decides where they
    // end.
    for (double x = -10; x <= W + 10; x += 30) cut.push_back({x, 700 + rng.range(-40, 40) + (std::abs(x - W / 2) < 300 ? 200 : 0)});
    std::vector<Point> shape = cut;
    shape.push_back({W + 10, H + 10});
    shape.push_back({-10, H + 10});
    pen.clipped(Pen::polygon(shape), [&] { TowerStyles::ruins(pen, 560, H); });
    // The summit floats above: its dark walls end below in a tapering rock.
    TowerStyles::spires(pen, 0, 380);
    for (bool left : {true, false}) {
        const auto& prof = left ? TowerStyles::spireLeft() : TowerStyles::spireRight();
        // The shape is written for the left side and mirrored: W / 2 - d * (W / 2 - e) gives e
        // when d is 1 and W - e when d is -1.
        const double edge = prof.at(380), d = left ? 1 : -1, x0 = left ? -10 : W + 10;
        const Tone rock{Colour::hex(0x2a2f5e), Colour::hex(0x4a5592), Colour::hex(0x191d44), Colour::hex(0x05060f)};
        // Starts at 372, 8 above the end of the spires, and 14 wider than they are there, so it
        // covers their cut edge. Below that it narrows to 70%, 45% and 20% of the width before
        // closing at the border.
        pen.shaded(Pen::polygon({{x0, 372}, {W / 2 - d * (W / 2 - edge - 14), 372}, {W / 2 - d * (W / 2 - edge * 0.7), 430},
                                 {W / 2 - d * (W / 2 - edge * 0.45), 470}, {W / 2 - d * (W / 2 - edge * 0.2), 540},
                                 {x0, 560}}),
                   rock, 6);
    }
    birds(pen, 480, 980);
}

// The night summit that repeats: stars, a moon, dark spires at both sides.
void BackWallPainter::lv4Bg(Pen& pen) {
    pen.paint(Palette::night());
    pen.fill(Pen::PathFn([](cairo_t* cr) {
                 cairo_move_to(cr, -10, 260);
                 for (double x = -10; x <= W + 10; x += 10) cairo_line_to(cr, x, 260 + 30 * std::sin(x / 120));
                 // The lower wave is traced from right to left, so the outline runs round the area
                 // without crossing itself. The darker colour stays between 230 and 970, which
                 // leaves plain night at the top, where copies of the picture join.
                 for (double x = W + 10; x >= -10; x -= 10) cairo_line_to(cr, x, 940 + 30 * std::sin(x / 150 + 2));
                 cairo_close_path(cr);
             }),
             Palette::deepNight());
    // Star centres keep 40 away from the top and bottom and the largest radius is 10, so no star
    // is cut where one copy meets the next.
    starField(pen, "lv4_bg", 40, H - 40, 90);
    // Comes after the stars so that its disc hides those behind it.
    moon(pen, 560, 330, 46);
    TowerStyles::spires(pen, 0, H);
}

}  // namespace vhtools
