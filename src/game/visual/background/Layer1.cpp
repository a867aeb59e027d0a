/*
 * Rebuilds a side-wall panel from nothing on each turn. The replaced method first settles the
 * section from the door count, then clears the old images and adds those that the section and
 * level call for. The outer pair goes in before the inner pair and so lies beneath it.
 */
#include "game/visual/background/Layer1.h"

#include <string>

#include "game/gameplay/LevelEventMonitor.h"
#include "game/visual/ImageSource.h"
#include "platform/core/Rng.h"

namespace varnholt {

Layer1::Layer1(double width, double height) : panelWidth_(width), panelHeight_(height) {
    graphics().beginFill(0, 0);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
}

vh::Ref<vh::DisplayObject> Layer1::wall(const char* name, double width, bool right) {
    auto image = ImageSource::getImage(name);
    image->setWidth(width);
    image->setHeight(panelHeight_);
    // Read after setWidth, so the right wall ends at the panel's edge: in a panel 860 wide, a wall
    // of 160 starts at 700.
    image->setX(right ? panelWidth_ - image->width() : 0);
    image->setY(0);
    return image;
}

void Layer1::replaced() {
    ++level;
    const int n = LevelEventMonitor::numDoors;
    // Counts such as 3 or 7 match no branch below, and the panel keeps its section.
    int next = section;
    if (n < 1) next = 1;
    else if (n == 6) next = 2;
    else if (n == 9) next = 3;
    else if (n >= 12) next = 4;
    if (next != section) {
        section = next;
        level = 0;
    }
    if (numChildren() > 0) removeChildren();
    imgLeft.reset();
    imgRight.reset();

    // The turn that changes the section leaves level at 0 and the next makes it 1, so the outer
    // pair first appears two turns after the change.
    if (level > 1) {
        switch (section) {
            case 1:
                imgLeft = wall("lv1_left0", 130 + 30 * vh::Rng::next(), false);
                imgRight = wall("lv1_right0", 150 + 30 * vh::Rng::next(), true);
                break;
            case 2:
                imgLeft = wall("lv2_left", 100 + 50 * vh::Rng::next(), false);
                imgRight = wall("lv2_right", 70 + 50 * vh::Rng::next(), true);
                break;
            case 3: {
                imgLeft = ImageSource::getImage("cloud");
                const double sl = 0.5 + 2 * vh::Rng::next();
                imgLeft->setScaleX(sl);
                imgLeft->setScaleY(sl);
                imgRight = ImageSource::getImage("cloud");
                imgRight->setX(panelWidth_ - imgRight->width());
                const double sr = 0.5 + 2 * vh::Rng::next();
                imgRight->setScaleX(sr);
                imgRight->setScaleY(sr);
                break;
            }
            // Section 4 adds no walls, and the panel stays empty after the clearing above.
            default:
                break;
        }
        if (imgRight) addChild(imgRight);
        if (imgLeft) addChild(imgLeft);
    }
    if (section == 1) setLayer2();
}

void Layer1::setLayer2() {
    // One number serves both sides, so left and right come from the same set. A draw of 0.6 gives
    // 1 + int(2.4) = 3 and the suffix "3", while 1 gives no suffix.
    const int k = 1 + int(vh::Rng::next() * 4);
    const std::string suffix = k == 1 ? "" : std::to_string(k);
    addChild(wall(("lv1_left" + suffix).c_str(), 150 + 50 * vh::Rng::next(), false));
    addChild(wall(("lv1_right" + suffix).c_str(), 100 + 50 * vh::Rng::next(), true));
}

}  // namespace varnholt
