#pragma once

#include <algorithm>
#include <cstdint>

namespace vhtools {

// A straight (not premultiplied) RGBA colour with components in [0, 1].
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Colour hex(std::uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    constexpr Colour mix(const Colour& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    constexpr Colour lighter(double t) const { return mix({1, 1, 1, a}, t); }
    constexpr Colour darker(double t) const { return mix({0, 0, 0, a}, t); }
    constexpr Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Brightness shift of ±t, used to vary stones of one wall without leaving its family.
    Colour shifted(double t) const {
        auto c = [t](double v) { return std::clamp(v + t, 0.0, 1.0); };
        return {c(r), c(g), c(b), a};
    }
};

// The flat-shading set of one material: a base fill, one highlight and one shadow
// tone, and the dark outline every shape carries.
struct Tone {
    Colour base, light, shade, line;

    static Tone of(const Colour& base) {
        return {base, base.lighter(0.32), base.darker(0.34), base.darker(0.72)};
    }
    Tone shifted(double t) const { return {base.shifted(t), light.shifted(t), shade.shifted(t), line}; }
};

}  // namespace vhtools
