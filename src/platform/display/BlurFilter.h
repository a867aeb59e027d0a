#pragma once

#include "platform/display/BitmapFilter.h"

namespace vh {

// A box blur of blurX by blurY pixels, quality passes (1..15).
class BlurFilter : public BitmapFilter {
public:
    explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1)
        : blurX(blurX), blurY(blurY), quality(quality) {}

    Kind kind() const override { return Kind::blur; }
    double extentX() const override { return blurX; }
    double extentY() const override { return blurY; }

    double blurX;
    double blurY;
    int quality;
};

}  // namespace vh
