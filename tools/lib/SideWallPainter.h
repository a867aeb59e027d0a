#pragma once

#include "Pen.h"

#include <string>

namespace vhtools {

// Draws the side-wall pictures (the nearer walls at both sides of the playfield), darker
// than the back wall behind them so that the playfield reads. Each is drawn with its
// outer side at x = 0 and mirrored for the right-hand wall; the parts that cross the top
// and bottom edges repeat every 1200 units, so a picture stands seamlessly on any other
// of its family.
class SideWallPainter {
public:
    // Returns false for a name that is not a side-wall picture.
    static bool paint(const std::string& name, Pen& pen, int width, int height);

private:
    static void outerWall(Pen& pen, double w, double h, std::uint64_t seed);
    static void dungeonSpine(Pen& pen, double w, double h);
    static void innerFeature(Pen& pen, int variant, double w, double h);
    static void crystalWall(Pen& pen, double w, double h, std::uint64_t seed);
};

}  // namespace vhtools
