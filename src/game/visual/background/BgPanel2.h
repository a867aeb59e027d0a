#pragma once

#include <array>

#include "game/visual/background/BGPannel.h"

namespace varnholt {

// The back-wall panel that starts at the bottom ("startbg", with the launch meter). It alone
// changes the tower section, on its turns at exactly 0, 6 and 9 floor marks passed and from
// 12 on; on turns at other counts it changes nothing.
class BgPanel2 : public BGPannel {
public:
    static constexpr double PICTURE_X = -30;
    static constexpr double PICTURE_Y = 0;
    static const std::array<const char*, 8> _nextImage;
    static int imageIndex;

    BgPanel2();
    void replaced() override;

protected:
    void drawStage() override;

private:
    void draw(int index);
};

}  // namespace varnholt
