#include "TowerStyles.h"

namespace vhtools {

StoneStyle TowerStyles::dungeon() {
    return {.tone = Palette::dungeonStone(), .mortar = Palette::dungeonMortar(), .seed = 11};
}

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
    static const PeriodicProfile p{118, {{24, 2, 0.3}, {12, 5, 1.7}, {5, 11, 0.2}}};
    return p;
}

const PeriodicProfile& TowerStyles::ruinRight() {
    static const PeriodicProfile p{108, {{20, 3, 2.1}, {11, 7, 0.4}, {4, 13, 1.1}}};
    return p;
}

void TowerStyles::ruins(Pen& pen, double y0, double y1) {
    const StoneStyle style = ruins();
    auto side = [&](const PeriodicProfile& prof, bool left) {
        std::vector<Point> pts = prof.sample(y0, y1, 6);
        for (auto& p : pts)
            if (!left) p.x = kWidth - p.x;
        pts.push_back({left ? -10.0 : kWidth + 10, y1});
        pts.push_back({left ? -10.0 : kWidth + 10, y0});
        const auto shape = Pen::polygon(pts);
        StoneWall::paintInside(pen, style, shape, 0, y0, kWidth, y1);
        // The broken edge catches the light on the left wall and is in shade on the right.
        std::vector<Point> edge = prof.sample(y0, y1, 6);
        for (auto& p : edge)
            if (!left) p.x = kWidth - p.x;
        pen.stroke(Pen::PathFn([edge](cairo_t* cr) {
                       cairo_move_to(cr, edge[0].x, edge[0].y);
                       for (const auto& p : edge) cairo_line_to(cr, p.x, p.y);
                   }),
                   style.tone.line, 4);
    };
    side(ruinLeft(), true);
    side(ruinRight(), false);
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
    auto side = [&](const PeriodicProfile& prof, bool left) {
        std::vector<Point> pts = prof.sample(y0, y1, 6);
        for (auto& p : pts)
            if (!left) p.x = kWidth - p.x;
        pts.push_back({left ? -10.0 : kWidth + 10, y1});
        pts.push_back({left ? -10.0 : kWidth + 10, y0});
        pen.fill(Pen::polygon(pts), dark.base);
        std::vector<Point> edge = prof.sample(y0, y1, 6);
        for (auto& p : edge)
            if (!left) p.x = kWidth - p.x;
        // Moonlight on the spires' edge, then the outline.
        pen.stroke(Pen::PathFn([edge, left](cairo_t* cr) {
                       cairo_move_to(cr, edge[0].x + (left ? -5 : 5), edge[0].y);
                       for (const auto& p : edge) cairo_line_to(cr, p.x + (left ? -5 : 5), p.y);
                   }),
                   dark.light, 4);
        pen.stroke(Pen::PathFn([edge](cairo_t* cr) {
                       cairo_move_to(cr, edge[0].x, edge[0].y);
                       for (const auto& p : edge) cairo_line_to(cr, p.x, p.y);
                   }),
                   dark.line, 3);
        // Narrow lit windows in the spires every 300 units (a quarter of the repeat).
        for (double wy = 150; wy < y1 + 300; wy += 300) {
            if (wy < y0 + 20 || wy > y1 - 40) continue;
            const double wx = left ? prof.at(wy) * 0.45 : kWidth - prof.at(wy) * 0.45;
            pen.shaded(Props::arch(wx - 6, wy + 22, 12, 30), Tone::of(Colour::hex(0xffd66b)), 0, 2);
        }
    };
    side(spireLeft(), true);
    side(spireRight(), false);
}

}  // namespace vhtools
