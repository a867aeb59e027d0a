/*
 * Defines the looks of the tower walls and draws the two whose sides have wavy edges. Constant
 * styles and profiles feed two shape helpers, one giving a closed side area and the other its open
 * edge line. Profiles are measured inwards from the picture's side, and the right side is mirrored
 * from kWidth. Because layout follows absolute y, a wall can be painted in slices.
 */
#include "TowerStyles.h"

namespace vhtools {

StoneStyle TowerStyles::dungeon() {
    return {.tone = Palette::dungeonStone(), .mortar = Palette::dungeonMortar(), .seed = 11};
}

// A row height must divide the 1200-unit period: 80 gives 15 rows here, the default 60 gives 20
// and the ruins' 50 gives 24. Fields left out keep their StoneStyle defaults.
StoneStyle TowerStyles::crystal() {
    return {.tone = Palette::crystalStone(), .mortar = Palette::crystalMortar(), .seed = 23, .rowHeight = 80,
            .minWidth = 110, .maxWidth = 190, .variation = 0.035, .crackChance = 0.25};
}

StoneStyle TowerStyles::ruins() {
    return {.tone = Palette::ruinStone(), .mortar = Palette::ruinStone().base.darker(0.45), .seed = 31,
            .rowHeight = 50, .minWidth = 50, .maxWidth = 90, .variation = 0.04, .radius = 3, .rim = 4};
}

void TowerStyles::dungeonPipes(Pen& pen, double y0, double y1) {
    Props::pipe(pen, 232, y0, y1, 22, Palette::iron(), 150, 75);
    Props::pipe(pen, 634, y0, y1, 16, Palette::copper(), 200, 40);
}

const PeriodicProfile& TowerStyles::ruinLeft() {
    // The base comes first, then amplitude, cycles and phase for each wave. The edge stays within
    // 118 ± 41, so between 77 and 159 units from the side. Whole cycle counts keep the repeat
    // seamless.
    static const PeriodicProfile p{118, {{24, 2, 0.3}, {12, 5, 1.7}, {5, 11, 0.2}}};
    return p;
}

const PeriodicProfile& TowerStyles::ruinRight() {
    static const PeriodicProfile p{108, {{20, 3, 2.1}, {11, 7, 0.4}, {4, 13, 1.1}}};
    return p;
}

namespace {

// The side of the picture that a profile bounds: from the outer edge of the picture to
// the profile (mirrored for the right side), between y0 and y1.
Pen::PathFn sideShape(const PeriodicProfile& prof, bool left, double y0, double y1) {
    std::vector<Point> pts = prof.sample(y0, y1, 6);
    for (auto& p : pts)
        if (!left) p.x = TowerStyles::kWidth - p.x;
    // Closes the shape through two corners 10 units outside the picture, so no outline or gap
    // shows at its side. The corner at y1 comes first because the profile was walked from y0 to
    // y1; swapping them would cross the polygon.
    pts.push_back({left ? -10.0 : TowerStyles::kWidth + 10, y1});
    pts.push_back({left ? -10.0 : TowerStyles::kWidth + 10, y0});
    return Pen::polygon(pts);
}

// The profile itself as an open line, moved sideways by dx towards the picture's edge.
Pen::PathFn sideEdge(const PeriodicProfile& prof, bool left, double y0, double y1, double dx = 0) {
    std::vector<Point> pts = prof.sample(y0, y1, 6);
    for (auto& p : pts) p.x = left ? p.x - dx : TowerStyles::kWidth - p.x + dx;
    // The points are captured by value, since the returned function runs after this local vector
    // is gone. Sampling gives at least one point, so pts[0] exists.
    return [pts](cairo_t* cr) {
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (const auto& p : pts) cairo_line_to(cr, p.x, p.y);
    };
}

}  // namespace

void TowerStyles::ruins(Pen& pen, double y0, double y1) {
    const StoneStyle style = ruins();
    for (bool left : {true, false}) {
        const auto& prof = left ? ruinLeft() : ruinRight();
        // Both sides pass the full width and the same style, so they show parts of one continuous
        // wall through two clip shapes. The outline follows, on top of the stones.
        StoneWall::paintInside(pen, style, sideShape(prof, left, y0, y1), 0, y0, kWidth, y1);
        pen.stroke(sideEdge(prof, left, y0, y1), style.tone.line, 4);
    }
}

const PeriodicProfile& TowerStyles::spireLeft() {
    static const PeriodicProfile p{74, {{20, 3, 0.5}, {9, 8, 2.0}}};
    return p;
}

const PeriodicProfile& TowerStyles::spireRight() {
    static const PeriodicProfile p{68, {{17, 2, 1.3}, {10, 9, 0.7}}};
    return p;
}

void TowerStyles::spires(Pen& pen, double y0, double y1) {
    const Tone dark{Colour::hex(0x232c66), Colour::hex(0x4a5ca6), Colour::hex(0x161c48), Colour::hex(0x03040f)};
    for (bool left : {true, false}) {
        const auto& prof = left ? spireLeft() : spireRight();
        pen.fill(sideShape(prof, left, y0, y1), dark.base);
        // Moonlight along the spires' edge, then the outline.
        pen.stroke(sideEdge(prof, left, y0, y1, 5), dark.light, 4);
        // Drawn after the light line, which lies 5 units nearer the picture's side, so the dark
        // outline stays whole where the two strokes touch.
        pen.stroke(sideEdge(prof, left, y0, y1), dark.line, 3);
        // Narrow lit windows every 300 units (a quarter of the repeat).
        for (double wy = 150; wy < y1; wy += 300) {
            // Leaves out windows too close to the slice's ends, where they could be cut off.
            if (wy < y0 + 20 || wy > y1 - 40) continue;
            // Places the window 45% of the way from the picture's side to the edge, so it follows
            // the spire's changing width; at 74 units wide that is 33.3.
            const double wx = left ? prof.at(wy) * 0.45 : kWidth - prof.at(wy) * 0.45;
            pen.shaded(Props::arch(wx - 6, wy + 22, 12, 30), Tone::of(Colour::hex(0xffd66b)), 0, 2);
        }
    }
}

}  // namespace vhtools
