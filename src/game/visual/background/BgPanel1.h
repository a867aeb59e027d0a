#pragma once

#include <array>

#include "game/visual/background/BGPannel.h"

namespace varnholt {

// The back-wall panel that starts on top ("lv1_bottom"): it follows the section that
// BgPanel2 sets and counts the turns within it, drawing each section's bottom picture and
// then its repeating one.
class BgPanel1 : public BGPannel {
public:
    static constexpr double PICTURE_X = -30;
    static constexpr double PICTURE_Y = -720;
    static const std::array<const char*, 7> _nextImage;
    static int imageIndex;

    BgPanel1();
    void replaced() override;

protected:
    void drawStage() override;

private:
    void draw(int index);
};

}  // namespace varnholt
