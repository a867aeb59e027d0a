/*
 * Draws shapes, texts, bitmaps and finished composites into a cairo image surface. The item
 * methods set an absolute matrix and paint through paintWith, which picks the cheapest way to
 * apply the colour transform. Texts and bitmaps first become temporary premultiplied surfaces that
 * are destroyed after painting. Clips live in cairo's saved states, so pushClipRect and
 * popClipRect must be called in pairs, innermost first.
 */
#include "platform/backend/CairoRenderer.h"

#include <cmath>

#include "platform/backend/Compositor.h"
#include "platform/backend/FontLibrary.h"
#include "platform/backend/PixelConvert.h"
#include "platform/backend/VectorPainter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/TextField.h"
#include "platform/render/DisplayRenderer.h"

namespace vh {

namespace {

// Replaces the current matrix instead of multiplying into it, so m has to map all the way to
// device coordinates.
void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// True when at most the alpha multiplier differs from the identity, which cairo can apply by
// itself.
bool alphaOnly(const ColorTransform& ct) {
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0 &&
           ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

// Applies ct to every covered pixel of a premultiplied surface; uncovered pixels stay clear.
void transformPixels(cairo_surface_t* s, const ColorTransform& ct) {
    // Cairo must finish pending drawing before the pixels are touched directly, and must be told
    // afterwards that they changed.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) row[x] = PixelConvert::premultiply(ct.apply(PixelConvert::unpremultiply(row[x])));
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace

CairoRenderer::CairoRenderer(cairo_surface_t* target, const FontLibrary* fonts)
    : target_(target), cr_(cairo_create(target)), fonts_(fonts) {
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    // The offset is the negated position on the device: a surface whose offset is (-100, -50)
    // covers the area starting at (100, 50).
    bounds_ = Rectangle(-ox, -oy, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
}

// Only the context is released. The target stays with its owner and is flushed, so that its pixels
// can be read directly.
CairoRenderer::~CairoRenderer() {
    cairo_destroy(cr_);
    cairo_surface_flush(target_);
}

Rectangle CairoRenderer::targetBounds() const { return bounds_; }

// Runs paint in one of three ways: straight onto the target, through a group blended with one
// alpha, or onto a scratch surface whose pixels are then transformed. Since paint may be given
// another context than cr_, it must draw only on the one passed to it.
template <class Paint>
void CairoRenderer::paintWith(const ColorTransform& ct, Paint&& paint) {
    if (ct.isIdentity()) {
        cairo_save(cr_);
        paint(cr_);
        cairo_restore(cr_);
        return;
    }
    if (alphaOnly(ct)) {
        // Grouping makes the item fade as a whole; with alpha on each shape, overlapping parts
        // would show through one another.
        cairo_push_group(cr_);
        paint(cr_);
        cairo_pop_group_to_source(cr_);
        cairo_identity_matrix(cr_);
        cairo_paint_with_alpha(cr_, std::clamp(ct.alphaMultiplier, 0.0, 1.0));
        return;
    }
    // Offsets and colour multipliers work on the finished pixels of the item.
    cairo_surface_t* scratch = Compositor::surfaceAt(static_cast<int>(bounds_.x), static_cast<int>(bounds_.y),
                                                     static_cast<int>(bounds_.width),
                                                     static_cast<int>(bounds_.height));
    // This fresh context has no clip; the clip on cr_ takes effect when the scratch is painted
    // back.
    cairo_t* sc = cairo_create(scratch);
    paint(sc);
    cairo_destroy(sc);
    transformPixels(scratch, ct);
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    // The scratch was requested for the same device area as the target, so it is laid at the
    // origin under the identity matrix.
    cairo_set_source_surface(cr_, scratch, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(scratch);
}

void CairoRenderer::drawGraphics(const Graphics& graphics, const Matrix& m, const ColorTransform& ct) {
    paintWith(ct, [&](cairo_t* cr) {
        setMatrix(cr, m);
        VectorPainter::paint(cr, graphics);
    });
}

void CairoRenderer::paintSurface(cairo_surface_t* s, const Matrix& m, const ColorTransform& ct, bool smooth) {
    paintWith(ct, [&](cairo_t* cr) {
        setMatrix(cr, m);
        cairo_set_source_surface(cr, s, 0, 0);
        // The filter belongs to the source pattern, so it can be set only after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
    });
}

void CairoRenderer::drawText(const TextField& text, const Matrix& m, const ColorTransform& ct) {
    if (!fonts_ || !fonts_->ok()) return;
    // The length of the transformed x axis gives the size at which glyphs are rendered. The floor
    // of 0.01 keeps 1 / scale finite for a collapsed matrix.
    const double scale = std::max(std::hypot(m.a, m.b), 0.01);
    SDL_Surface* glyphs = fonts_->renderField(text, scale);
    if (!glyphs) return;
    PixelImage img(glyphs->w, glyphs->h);
    SDL_LockSurface(glyphs);
    // Rows are stepped by pitch, which counts bytes and may exceed the width of the pixels.
    for (int y = 0; y < glyphs->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(glyphs->pixels) +
                                                           y * glyphs->pitch);
        for (int x = 0; x < glyphs->w; ++x) img.at(x, y) = row[x];
    }
    SDL_UnlockSurface(glyphs);
    SDL_FreeSurface(glyphs);
    cairo_surface_t* s = PixelConvert::premultipliedSurface(img);
    // Takes back the enlargement before m is applied: at a scale of 2, 0.5 * 2 gives 1, so glyph
    // pixels land one to one and stay sharp.
    Matrix placed(1 / scale, 0, 0, 1 / scale, 0, 0);
    placed.concat(m);
    paintSurface(s, placed, ct, true);
    cairo_surface_destroy(s);
}

void CairoRenderer::drawBitmap(const PixelBuffer& bitmap, const Matrix& m, const ColorTransform& ct, bool smoothing) {
    cairo_surface_t* s = PixelConvert::premultipliedSurface(bitmap.image());
    paintSurface(s, m, ct, smoothing);
    cairo_surface_destroy(s);
}

// The saved state is what popClipRect returns to. The rectangle is in device coordinates, hence
// the identity matrix, and cairo intersects it with the present clip, so nested clips can only
// narrow the area.
void CairoRenderer::pushClipRect(const Rectangle& r) {
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_clip(cr_);
}

void CairoRenderer::popClipRect() { cairo_restore(cr_); }

void CairoRenderer::drawComposite(const CompositeRequest& request, DisplayRenderer& tree) {
    cairo_surface_t* picture = Compositor::compose(request, tree, fonts_);
    // Without a picture nothing is drawn; otherwise it is owned here and destroyed after painting.
    if (!picture) return;
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, picture, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(picture);
}

}  // namespace vh
