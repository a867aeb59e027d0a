/*
 * Draws a display object over a bitmap's existing pixels by way of a premultiplied cairo surface.
 * The surface starts as the bitmap's picture, the display tree is rendered onto it, and each pixel
 * is then converted back to straight ARGB in the bitmap. An empty bitmap is left alone.
 */
#include "platform/backend/SoftwareRasterizer.h"

#include <cairo.h>

#include "platform/backend/CairoRenderer.h"
#include "platform/backend/FontLibrary.h"
#include "platform/backend/PixelConvert.h"
#include "platform/display/PixelBuffer.h"

namespace vh {

void SoftwareRasterizer::draw(PixelBuffer& target, const DisplayObject& source, const Matrix& matrix,
                              const ColorTransform* colorTransform, bool smoothing) {
    PixelImage& img = target.pixels();
    if (img.empty()) return;
    cairo_surface_t* s = PixelConvert::premultipliedSurface(img);
    {
        CairoRenderer renderer(s, fonts_.get());
        tree_.renderContent(source, matrix, colorTransform ? *colorTransform : ColorTransform(), renderer);
    }
    auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
    // Cairo gives the stride in bytes; rows are indexed here in 4-byte pixels.
    const int stride = cairo_image_surface_get_stride(s) / 4;
    const bool opaque = !target.transparent();
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            std::uint32_t p = PixelConvert::unpremultiply(data[y * stride + x]);
            // An opaque bitmap keeps alpha at 255 whatever the blending left.
            img.at(x, y) = opaque ? (p | 0xFF000000u) : p;
        }
    cairo_surface_destroy(s);
    target.touch();
}

}  // namespace vh
