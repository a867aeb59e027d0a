#include "game/visual/background/BgPanel1.h"

namespace varnholt {

const std::array<const char*, 7> BgPanel1::_nextImage = {"lv1_bottom", "lv1_repeat", "lv2_bottom", "lv2_repeat",
                                                         "lv3_bottom", "lv3_bg",     "lv4_bg"};
int BgPanel1::imageIndex = 0;

BgPanel1::BgPanel1() {
    imageIndex = 0;
    drawStage();
}

void BgPanel1::drawStage() { showPicture(_nextImage[imageIndex], PICTURE_X, PICTURE_Y); }

void BgPanel1::draw(int index) {
    imageIndex = index;
    drawStage();
}

void BgPanel1::replaced() {
    // The first turn of a section shows its bottom picture; sections 1 and 3 follow with
    // their repeating picture and its decorations on the next turn, the rest only refresh
    // the decorations.
    switch (section) {
        case 1:
            if (level == 0) draw(1);
            refreshDecorations();
            break;
        case 2:
        case 3: {
            const int bottom = section == 2 ? 2 : 4;
            if (level == 0) {
                draw(bottom);
            } else {
                if (level == 1) draw(bottom + 1);
                refreshDecorations();
            }
            break;
        }
        case 4:
            if (level == 0) draw(6);
            else refreshDecorations();
            break;
        default:
            break;
    }
    ++level;
}

}  // namespace varnholt
