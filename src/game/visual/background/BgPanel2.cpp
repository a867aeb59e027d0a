#include "game/visual/background/BgPanel2.h"

#include "game/gameplay/LevelEventMonitor.h"

namespace varnholt {

const std::array<const char*, 8> BgPanel2::_nextImage = {"startbg",   "lv1_repeat", "lv1_top", "lv2_repeat",
                                                         "lv2_top",   "lv3_bg",     "lv3_top", "lv4_bg"};
int BgPanel2::imageIndex = 0;

BgPanel2::BgPanel2() {
    imageIndex = 0;
    drawStage();
}

void BgPanel2::drawStage() { showPicture(_nextImage[imageIndex], PICTURE_X, PICTURE_Y); }

void BgPanel2::draw(int index) {
    imageIndex = index;
    drawStage();
}

void BgPanel2::replaced() {
    const int n = LevelEventMonitor::numDoors;
    if (n == 0) {
        if (section != 1) {
            draw(1);
            section = 1;
            level = 0;
        }
        refreshDecorations();
        return;
    }
    int target;
    if (n == 6) target = 2;
    else if (n == 9) target = 3;
    else if (n >= 12) target = 4;
    else return;

    // Entering a section shows the top of the one below; sections 2 and 3 wait a turn for
    // their decorations. On the second turn of the section its own picture comes.
    static constexpr int TRANSITION[] = {0, 0, 2, 4, 6};
    if (section != target) {
        draw(TRANSITION[target]);
        section = target;
        level = 0;
        if (target == 4) refreshDecorations();
        return;
    }
    if (level == 1) draw(TRANSITION[target] + 1);
    refreshDecorations();
}

}  // namespace varnholt
