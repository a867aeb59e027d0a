#pragma once

#include "Pen.h"

#include <string>

namespace vhtools {

// Draws the loose decorations that the back-wall panels scatter over their pictures
// (pipes, chains, torches, sparkles, crystals, clouds, stars) and the six fire pictures
// of the lava, which play in a loop from "huo1" to "huo6".
class DecorationPainter {
public:
    // Returns false for a name that is neither a decoration nor a fire picture.
    static bool paint(const std::string& name, Pen& pen, int width, int height);

private:
    static void flame(Pen& pen, int frame, double w, double h);
};

}  // namespace vhtools
