/*
 * Applies, combines and compares per-channel colour transforms. Multipliers and offsets stay
 * unclamped doubles through concat(); rounding and clamping happen when color() or apply() packs
 * the channels into an integer.
 */
#include "platform/geom/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace vh {

namespace {
std::uint32_t clampChannel(double v) {
    // Written as a negation so that NaN also ends up as 0 instead of reaching lround.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint32_t>(std::lround(v));
}
}  // namespace

std::uint32_t ColorTransform::color() const {
    return clampChannel(redOffset) << 16 | clampChannel(greenOffset) << 8 | clampChannel(blueOffset);
}

void ColorTransform::setColor(std::uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

void ColorTransform::concat(const ColorTransform& in) {
    // Offsets come first because they need this transform's old multipliers. With multiplier 0.5
    // and offset 10 over an inner 2 and 20, the result is multiplier 1 and offset 20: 100 becomes
    // 120, the same as 100 to 220 to 120 in two steps.
    redOffset += redMultiplier * in.redOffset;
    greenOffset += greenMultiplier * in.greenOffset;
    blueOffset += blueMultiplier * in.blueOffset;
    alphaOffset += alphaMultiplier * in.alphaOffset;
    redMultiplier *= in.redMultiplier;
    greenMultiplier *= in.greenMultiplier;
    blueMultiplier *= in.blueMultiplier;
    alphaMultiplier *= in.alphaMultiplier;
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform(); }

// Compares exactly, without a tolerance, so isIdentity() is false after even a tiny rounding
// difference.
bool ColorTransform::operator==(const ColorTransform& o) const {
    return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
           blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
           redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
           alphaOffset == o.alphaOffset;
}

std::uint32_t ColorTransform::apply(std::uint32_t argb) const {
    double a = (argb >> 24) & 0xFF, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return clampChannel(a * alphaMultiplier + alphaOffset) << 24 |
           clampChannel(r * redMultiplier + redOffset) << 16 |
           clampChannel(g * greenMultiplier + greenOffset) << 8 | clampChannel(b * blueMultiplier + blueOffset);
}

}  // namespace vh
