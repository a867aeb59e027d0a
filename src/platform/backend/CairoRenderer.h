#pragma once

#include <cairo.h>

#include "platform/render/Renderer.h"

namespace vh {

class FontLibrary;

// The software renderer: draws into a cairo image surface (premultiplied ARGB). Shapes are
// painted by cairo at their exact transform, texts come from SDL_ttf, bitmaps are painted
// as patterns; colour transforms other than a plain alpha are applied to the pixels of a
// scratch picture. Used by PixelBuffer::draw, and for masked and filtered pictures.
//
// The surface's device offset says where it lies on the device (see Compositor). Works
// without a window. Slow compared with SdlRenderer: it caches nothing.
class CairoRenderer : public Renderer {
public:
    CairoRenderer(cairo_surface_t* target, const FontLibrary* fonts);
    ~CairoRenderer() override;
    CairoRenderer(const CairoRenderer&) = delete;
    CairoRenderer& operator=(const CairoRenderer&) = delete;

    Rectangle targetBounds() const override;
    void drawGraphics(const Graphics& graphics, const Matrix& m, const ColorTransform& ct) override;
    void drawText(const TextField& text, const Matrix& m, const ColorTransform& ct) override;
    void drawBitmap(const PixelBuffer& bitmap, const Matrix& m, const ColorTransform& ct, bool smoothing) override;
    void pushClipRect(const Rectangle& deviceRect) override;
    void popClipRect() override;
    void drawComposite(const CompositeRequest& request, DisplayRenderer& tree) override;

private:
    template <class Paint>
    void paintWith(const ColorTransform& ct, Paint&& paint);
    void paintSurface(cairo_surface_t* s, const Matrix& m, const ColorTransform& ct, bool smooth);

    cairo_surface_t* target_;
    cairo_t* cr_;
    const FontLibrary* fonts_;
    Rectangle bounds_;
};

}  // namespace vh
