#pragma once

#include "game/display/scrollingEngine/ScrollingPanel.h"

namespace varnholt {

// A side-wall panel: an outer pair of wall images (from its third turn in a section) and, in
// the dungeon, an inner pair, both of random widths, chosen by the floor marks passed on
// each of its own turns. It keeps its size through an invisible rectangle when empty.
class Layer1 : public ScrollingPanel {
public:
    Layer1(double width, double height);

    void replaced() override;
    // The dungeon's inner pair, one of four.
    void setLayer2();

    int section = 0;
    int level = 0;
    vh::Ref<vh::DisplayObject> imgLeft;
    vh::Ref<vh::DisplayObject> imgRight;

private:
    vh::Ref<vh::DisplayObject> wall(const char* name, double width, bool right);
    double panelWidth_;
    double panelHeight_;
};

}  // namespace varnholt
