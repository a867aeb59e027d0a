#pragma once

#include "platform/display/Sprite.h"

namespace varnholt {

// The lava's fire: six archive pictures "huo1" .. "huo6" shown in turn, each for
// `totalFrames` + 1 updates. The owner calls update() once per frame it wants it to move.
class FireAnimation : public vh::Sprite {
public:
    static constexpr int PICTURES = 6;

    explicit FireAnimation(double scaleX = 1, double scaleY = 1, int frames = 5);

    // One step; swaps the picture when its time is up (the old one goes back to the pool).
    void update();

    int totalFrames;
    int curFrames = 0;
    int curFrame = 1;
    vh::Ref<vh::DisplayObject> img;
};

}  // namespace varnholt
