#pragma once

#include <cstdint>

namespace vh {

// Conversions between straight ARGB (PixelImage, SDL textures) and premultiplied ARGB
// (cairo image surfaces), one 0xAARRGGBB value at a time.
struct PixelConvert {
    static std::uint32_t premultiply(std::uint32_t argb) {
        std::uint32_t a = argb >> 24;
        if (a == 255) return argb;
        if (a == 0) return 0;
        auto ch = [a](std::uint32_t v) { return (v * a + 127) / 255; };
        return (a << 24) | (ch((argb >> 16) & 255) << 16) | (ch((argb >> 8) & 255) << 8) | ch(argb & 255);
    }
    static std::uint32_t unpremultiply(std::uint32_t p) {
        std::uint32_t a = p >> 24;
        if (a == 255 || a == 0) return a == 0 ? 0 : p;
        auto ch = [a](std::uint32_t v) {
            std::uint32_t c = (v * 255 + a / 2) / a;
            return c > 255 ? 255u : c;
        };
        return (a << 24) | (ch((p >> 16) & 255) << 16) | (ch((p >> 8) & 255) << 8) | ch(p & 255);
    }
};

}  // namespace vh
