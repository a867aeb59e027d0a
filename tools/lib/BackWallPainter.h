#pragma once

#include "Pen.h"

#include <string>

namespace vhtools {

// Draws the back-wall pictures of the tower (860 by 1200): the dungeon, the crystal
// halls, the open sky and the night summit, and the pictures that lead from one
// section to the next. Pictures that stack meet without a seam (see TowerStyles).
class BackWallPainter {
public:
    // Returns false for a name that is not a back-wall picture.
    static bool paint(const std::string& name, Pen& pen);

private:
    static void startbg(Pen& pen);
    static void lv1Bottom(Pen& pen);
    static void lv1Repeat(Pen& pen);
    static void lv1Top(Pen& pen);
    static void lv2Bottom(Pen& pen);
    static void lv2Repeat(Pen& pen);
    static void lv2Top(Pen& pen);
    static void lv3Bottom(Pen& pen);
    static void lv3Bg(Pen& pen);
    static void lv3Top(Pen& pen);
    static void lv4Bg(Pen& pen);
};

}  // namespace vhtools
