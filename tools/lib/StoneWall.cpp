/*
 * Paints walls of stone blocks whose layout repeats vertically, and evaluates wavy edges with the
 * same kind of repeat. Both depend on absolute picture coordinates, so pieces drawn separately
 * line up. Blocks get their randomness from a generator restarted for each row.
 */
#include "StoneWall.h"

#include "Rng.h"

#include <cmath>

namespace vhtools {

void StoneWall::paint(Pen& pen, const StoneStyle& style, double x0, double y0, double x1, double y1) {
    paintInside(pen, style, Pen::rect(x0, y0, x1 - x0, y1 - y0), x0, y0, x1, y1);
}

void StoneWall::paintInside(Pen& pen, const StoneStyle& s, const Pen::PathFn& clip, double x0, double y0,
                            double x1, double y1) {
    pen.clipped(clip, [&] {
        // Mortar goes down first and shows through the gaps between the stones.
        pen.fill(Pen::rect(x0, y0, x1 - x0, y1 - y0), s.mortar);
        const int rows = static_cast<int>(std::lround(s.period / s.rowHeight));
        // Half a row up, so row 0 is centred on y = 0. With 60-unit rows and a period of 1200, row
        // 0 spans -30 to 30 and row 20 spans 1170 to 1230.
        const double top0 = -s.rowHeight / 2;
        const int first = static_cast<int>(std::floor((y0 - top0) / s.rowHeight)) - 1;
        const int last = static_cast<int>(std::ceil((y1 - top0) / s.rowHeight)) + 1;
        for (int row = first; row <= last; ++row) {
            // Wraps the row into 0 to rows - 1, also for negative rows, where % alone gives a
            // negative result: of 20 rows, -1 becomes 19 and 20 becomes 0. Equal r means equal
            // seed and equal stones.
            const int r = ((row % rows) + rows) % rows;
            Rng rng(s.seed * 7919 + static_cast<std::uint64_t>(r) * 104729 + 17);
            const double top = top0 + row * s.rowHeight;
            // Every row starts left of x = 0 whatever the rectangle, so that the same
            // row in another picture has the same joints.
            double x = -rng.range(0, s.maxWidth);
            while (x < x1) {
                // All random values are drawn even for blocks left of the rectangle; skipping some
                // would shift the sequence and change the stones after them. The minimum width
                // must be above zero, or x would never advance.
                const double w = rng.range(s.minWidth, s.maxWidth);
                const double shift = rng.range(-s.variation, s.variation);
                const bool crack = rng.chance(s.crackChance);
                const double cx = rng.range(0.25, 0.75), cy = rng.range(0.2, 0.5);
                if (x + w >= x0) {
                    const double g = s.gap / 2;
                    pen.shaded(Pen::roundRect(x + g, top + g, w - s.gap, s.rowHeight - s.gap, s.radius),
                               s.tone.shifted(shift), s.rim, 1.5);
                    if (crack) {
                        // The crack reaches at most 0.75 + 0.17 = 0.92 of the width and 0.5 + 0.32
                        // = 0.82 of the height, so it stays inside its block.
                        const double bx = x + w * cx, by = top + s.rowHeight * cy;
                        pen.stroke(Pen::PathFn([=](cairo_t* cr) {
                                       cairo_move_to(cr, bx, by);
                                       cairo_line_to(cr, bx + w * 0.08, by + s.rowHeight * 0.18);
                                       cairo_line_to(cr, bx + w * 0.03, by + s.rowHeight * 0.32);
                                       cairo_move_to(cr, bx + w * 0.08, by + s.rowHeight * 0.18);
                                       cairo_line_to(cr, bx + w * 0.17, by + s.rowHeight * 0.24);
                                   }),
                                   s.tone.line.withAlpha(0.7), 1.5);
                    }
                }
                x += w;
            }
        }
    });
}

// The edge repeats after one period as long as each wave has a whole number of cycles.
double PeriodicProfile::at(double y) const {
    double v = base;
    for (const auto& w : waves) v += w.amplitude * std::sin(2 * M_PI * w.cycles * y / period + w.phase);
    return v;
}

std::vector<Point> PeriodicProfile::sample(double y0, double y1, double step) const {
    std::vector<Point> pts;
    const double dir = y1 >= y0 ? 1 : -1;
    // Works in either direction; the tolerance avoids a near-duplicate of the end point, which is
    // added exactly. From 0 to 20 in steps of 8 gives 0, 8, 16, 20, and equal ends give one point.
    for (double y = y0; dir * (y1 - y) > 1e-9; y += dir * step) pts.push_back({at(y), y});
    pts.push_back({at(y1), y1});
    return pts;
}

}  // namespace vhtools
