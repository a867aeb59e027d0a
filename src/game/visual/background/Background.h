#pragma once

#include "game/display/scrollingEngine/ScrollingBg.h"
#include "game/visual/background/BgPanel1.h"
#include "game/visual/background/BgPanel2.h"

namespace varnholt {

// The tower's back wall: two picture panels scrolling down by a step taken from the run's
// global speed, and the launch meter on the bottom panel until the tower has scrolled past
// it.
class Background : public ScrollingBg {
public:
    Background();

    // The back wall's step for a global speed: s/4 + sqrt(3s/4), whole units, compressed
    // above 5.
    static int stepFor(double globalSpeed);
    void ffScroll() override;

    vh::Ref<BgPanel1> panel1;
    vh::Ref<BgPanel2> panel2;
};

// The side walls: two wall panels moving 1.2 units for each unit of their own step, faster
// than the back wall, which gives the depth.
class Background2 : public ScrollingBg {
public:
    static constexpr double PANEL_WIDTH = 860;
    static constexpr double PANEL_HEIGHT = 1200;

    Background2();

    // The side walls' whole step for a global speed (compressed less than the back wall's).
    static int stepFor(double globalSpeed);
    void ffScroll() override;
};

}  // namespace varnholt
