#pragma once

#include "Props.h"
#include "StoneWall.h"

namespace vhtools {

// The repeating parts that pictures of one tower section share at their top and bottom
// edges. Everything a picture draws on its own stays at least `kEdgeMargin` units away
// from those edges; these shared parts are the only things that cross them.
class TowerStyles {
public:
    static constexpr double kWidth = 860;
    static constexpr double kHeight = 1200;
    static constexpr double kEdgeMargin = 40;

    static StoneStyle dungeon();
    static StoneStyle crystal();
    static StoneStyle ruins();
    // The dungeon's two full-height pipes, drawn between y0 and y1.
    static void dungeonPipes(Pen& pen, double y0, double y1);
    // The broken tower sides that frame the open sky: left and right inner edges.
    static const PeriodicProfile& ruinLeft();
    static const PeriodicProfile& ruinRight();
    // The ruined tower's wall pieces between y0 and y1, cut off there.
    static void ruins(Pen& pen, double y0, double y1);
    // Dark spires of the summit against the night sky, between y0 and y1.
    static const PeriodicProfile& spireLeft();
    static const PeriodicProfile& spireRight();
    static void spires(Pen& pen, double y0, double y1);
};

}  // namespace vhtools
