#pragma once

#include <cstdint>

#include "platform/display/BitmapFilter.h"

namespace vh {

// A glow around (or, inner, inside) the object's opaque pixels. blurX/blurY in pixels,
// strength multiplies the glow's alpha (0..255), quality is the number of blur passes (1..15).
// knockout shows the glow alone, without the object.
class GlowFilter : public BitmapFilter {
public:
    explicit GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality),
          inner(inner), knockout(knockout) {}

    Kind kind() const override { return Kind::glow; }
    double extentX() const override { return inner ? 0 : blurX; }
    double extentY() const override { return inner ? 0 : blurY; }

    std::uint32_t color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    bool inner;
    bool knockout;
};

}  // namespace vh
