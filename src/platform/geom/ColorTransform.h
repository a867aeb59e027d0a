#pragma once

#include <cstdint>

namespace vh {

// A colour transform: each channel becomes channel × multiplier + offset (offsets in 0..255
// units), clamped to 0..255 when composited.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
          redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

    // The RGB offsets as 0xRRGGBB (each offset clamped to 0..255).
    std::uint32_t color() const;
    // Tints fully to an RGB colour: multipliers 0, offsets from the colour; alpha untouched.
    void setColor(std::uint32_t rgb);

    // This transform applied after `inner`: the result maps a colour as inner, then this.
    // In the display tree a child's transform is concatenated with its parent's as
    // parentTransform.concat(childTransform).
    void concat(const ColorTransform& inner);

    bool isIdentity() const;
    // 0xAARRGGBB (not premultiplied) through the transform.
    std::uint32_t apply(std::uint32_t argb) const;
    bool operator==(const ColorTransform& o) const;
};

}  // namespace vh
