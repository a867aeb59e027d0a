#pragma once

#include <cstdint>
#include <vector>

namespace vh {

// Decoded pixels: width × height, row-major, one 32-bit ARGB value per pixel
// (0xAARRGGBB, not premultiplied). The image decoders produce it; PixelBuffer holds one.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    PixelImage() = default;
    PixelImage(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), argb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t& at(int x, int y) { return argb[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace vh
