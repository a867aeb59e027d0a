/*
 * Counts updates and swaps one child picture for the next in a repeating cycle.
 */
#include "game/visual/FireAnimation.h"

#include <string>

#include "game/visual/ImageSource.h"

namespace varnholt {

FireAnimation::FireAnimation(double scaleX, double scaleY, int frames) : totalFrames(frames) {
    img = ImageSource::getImage("huo1");
    addChild(img);
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void FireAnimation::update() {
    if (++curFrames <= totalFrames) return;
    curFrames = 0;
    // Wraps within 1 to 6: 5 gives 6, and 6 gives 6 % 6 + 1 = 1.
    curFrame = curFrame % PICTURES + 1;
    if (img) removeChild(img.get());
    img = ImageSource::getImage("huo" + std::to_string(curFrame));
    img->setX(0);
    img->setY(0);
    addChild(img);
}

}  // namespace varnholt
