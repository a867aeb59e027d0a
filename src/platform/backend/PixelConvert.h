#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/core/PixelImage.h"
#include "platform/core/Premultiply.h"

namespace vh {

// Conversions between straight ARGB (PixelImage, SDL textures) and premultiplied ARGB
// (cairo image surfaces): one 0xAARRGGBB value at a time, or a whole picture.
struct PixelConvert {
    static std::uint32_t premultiply(std::uint32_t argb) { return premultiplied(argb); }
    static std::uint32_t unpremultiply(std::uint32_t p) {
        std::uint32_t a = p >> 24;
        if (a == 255 || a == 0) return a == 0 ? 0 : p;
        auto ch = [a](std::uint32_t v) {
            std::uint32_t c = (v * 255 + a / 2) / a;
            return c > 255 ? 255u : c;
        };
        return (a << 24) | (ch((p >> 16) & 255) << 16) | (ch((p >> 8) & 255) << 8) | ch(p & 255);
    }
    // A new image surface of img's size holding its pixels premultiplied; the caller
    // destroys it. Cost: one pass over the pixels.
    static cairo_surface_t* premultipliedSurface(const PixelImage& img) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < img.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
            for (int x = 0; x < img.width; ++x) row[x] = premultiply(img.at(x, y));
        }
        cairo_surface_mark_dirty(s);
        return s;
    }
};

}  // namespace vh
