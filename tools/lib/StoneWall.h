#pragma once

#include "Pen.h"

#include <cstdint>
#include <vector>

namespace vhtools {

// Rows of stone blocks that repeat every `period` units down the picture, so that two
// pictures drawn with the same style meet without a seam. Rows are centred on the
// picture's top and bottom edges (the edges cut through the middle of a row), which
// hides the three units by which the scrolling walls overlap their panels.
struct StoneStyle {
    Tone tone;
    Colour mortar;
    std::uint64_t seed = 1;
    double rowHeight = 60;  // must divide `period`
    double minWidth = 90;
    double maxWidth = 150;
    double variation = 0.05;  // brightness spread between blocks
    double gap = 4;
    double radius = 5;
    double rim = 7;
    double crackChance = 0.18;
    double period = 1200;
};

class StoneWall {
public:
    // Draws the blocks that fall inside [x0, x1] × [y0, y1]. Block layout depends only on
    // the style, never on the rectangle, so partial walls line up with full ones.
    static void paint(Pen& pen, const StoneStyle& style, double x0, double y0, double x1, double y1);
    // Same blocks, limited to an arbitrary clip shape.
    static void paintInside(Pen& pen, const StoneStyle& style, const Pen::PathFn& clip, double x0, double y0,
                            double x1, double y1);
};

// A wavy edge x(y) that repeats every `period` units: a base plus whole-cycle sines.
struct PeriodicProfile {
    struct Wave {
        double amplitude, cycles, phase;
    };
    double base = 0;
    std::vector<Wave> waves;
    double period = 1200;

    double at(double y) const;
    // Points (at(y), y) every `step` units from y0 to y1 inclusive.
    std::vector<Point> sample(double y0, double y1, double step = 8) const;
};

}  // namespace vhtools
