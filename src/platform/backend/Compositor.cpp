/*
 * Builds one picture off screen in a cairo image surface: compose draws the subtree into it, runs
 * the filters over its pixels in list order, then cuts the result by the mask. Both filters unpack
 * the pixels into float planes, blur those with repeated box blurs and pack them back, so what one
 * filter leaves is the next one's input. The surface's device offset lets the picture and its mask
 * be drawn in device coordinates.
 */
#include "platform/backend/Compositor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend/CairoRenderer.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/GlowFilter.h"
#include "platform/render/DisplayRenderer.h"
#include "platform/render/Renderer.h"

namespace vh {

namespace {

struct Plane {
    int w, h;
    std::vector<float> v;
    Plane(int pw, int ph) : w(pw), h(ph), v(static_cast<std::size_t>(pw) * ph, 0.f) {}
    float& at(int x, int y) { return v[static_cast<std::size_t>(y) * w + x]; }
};

// One box blur pass of the given radius along rows then columns; what lies beyond the
// plane counts as `outside`.
void boxBlur(Plane& p, int rx, int ry, float outside) {
    // Keeps the unblurred values of the current row or column, because the pass writes its results
    // over the plane it reads.
    std::vector<float> line(static_cast<std::size_t>(std::max(p.w, p.h)));
    auto pass = [&](int count, int length, int radius, auto get) {
        if (radius <= 0) return;
        const float norm = 1.f / (2 * radius + 1);
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < length; ++k) line[k] = get(i, k);
            float sum = 0;
            // The first window is centred on element 0: with radius 2 and ten elements it sums
            // `outside` twice, then elements 0, 1 and 2.
            for (int k = -radius; k <= radius; ++k) sum += k >= 0 && k < length ? line[k] : outside;
            for (int k = 0; k < length; ++k) {
                get(i, k) = sum * norm;
                // The window slides by one instead of being summed anew, so the cost does not grow
                // with the radius. At k = 4 with radius 2, element 2 leaves and element 7 enters.
                int out = k - radius, in = k + radius + 1;
                sum -= out >= 0 ? line[out] : outside;
                sum += in < length ? line[in] : outside;
            }
        }
    };
    pass(p.h, p.w, rx, [&](int y, int x) -> float& { return p.at(x, y); });
    pass(p.w, p.h, ry, [&](int x, int y) -> float& { return p.at(x, y); });
}

void blurPlane(Plane& p, double blurX, double blurY, int quality, float outside = 0) {
    // A blur of n pixels is a box n wide.
    const int rx = static_cast<int>(std::lround(std::max(0.0, blurX - 1) / 2));
    // The box is 2r + 1 wide, so an even size comes out one pixel wider: 4 gives (4 - 1) / 2 =
    // 1.5, rounded to 2, a box of 5. A size of 1 or less gives radius 0, no blur in that
    // direction.
    const int ry = static_cast<int>(std::lround(std::max(0.0, blurY - 1) / 2));
    for (int q = 0; q < std::clamp(quality, 1, 15); ++q) boxBlur(p, rx, ry, outside);
}

struct Pixels {
    unsigned char* data;
    int w, h, stride;
    // The stride counts bytes, so the row is found on the byte pointer before the cast to pixels.
    std::uint32_t& at(int x, int y) { return reinterpret_cast<std::uint32_t*>(data + y * stride)[x]; }
};

Pixels pixelsOf(cairo_surface_t* s) {
    // Cairo may still hold drawing back; the flush brings the memory up to date before it is read
    // directly.
    cairo_surface_flush(s);
    return {cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
            cairo_image_surface_get_stride(s)};
}

void applyGlow(cairo_surface_t* s, const GlowFilter& g, double sx, double sy) {
    Pixels px = pixelsOf(s);
    Plane a(px.w, px.h);
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            float alpha = (px.at(x, y) >> 24) / 255.f;
            a.at(x, y) = g.inner ? 1.f - alpha : alpha;
        }
    // Around the picture there is no object: for an inner glow that is where it comes from.
    blurPlane(a, g.blurX * sx, g.blurY * sy, g.quality, g.inner ? 1.f : 0.f);
    const float strength = static_cast<float>(g.strength), glowAlpha = static_cast<float>(std::clamp(g.alpha, 0.0, 1.0));
    const float cr = ((g.color >> 16) & 255), cg = ((g.color >> 8) & 255), cb = (g.color & 255);
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            std::uint32_t p = px.at(x, y);
            float oa = (p >> 24) / 255.f;
            // Strength can lift the blurred alpha past full, so it is capped before the glow's own
            // alpha applies: 0.3 at strength 4 becomes 1, and with alpha 0.5 the result is 0.5.
            float ga = std::min(1.f, a.at(x, y) * strength) * glowAlpha;
            float r = ((p >> 16) & 255), gr = ((p >> 8) & 255), b = (p & 255), outA;
            if (g.inner) {
                // The glow inside the object's shape, over the object.
                ga *= oa;
                float keep = g.knockout ? 0.f : 1.f - ga;
                r = cr * ga + r * keep;
                gr = cg * ga + gr * keep;
                b = cb * ga + b * keep;
                outA = g.knockout ? ga : oa;
            } else if (g.knockout) {
                // Only the glow outside the object stays: where the object is opaque the pixel
                // becomes clear, where there is no object the glow is kept whole.
                ga *= 1.f - oa;
                r = cr * ga;
                gr = cg * ga;
                b = cb * ga;
                outA = ga;
            } else {
                // The object over its glow (premultiplied source-over).
                r += cr * ga * (1.f - oa);
                gr += cg * ga * (1.f - oa);
                b += cb * ga * (1.f - oa);
                outA = oa + ga * (1.f - oa);
            }
            auto c8 = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 255.f) + 0.5f); };
            px.at(x, y) = (c8(outA * 255) << 24) | (c8(r) << 16) | (c8(gr) << 8) | c8(b);
        }
    cairo_surface_mark_dirty(s);
}

void applyBlur(cairo_surface_t* s, const BlurFilter& f, double sx, double sy) {
    Pixels px = pixelsOf(s);
    // One channel at a time, from blue up to alpha. The values are premultiplied, so clear pixels
    // bring no colour into their neighbours. Writing back replaces only the current byte, which
    // leaves the later channels unblurred until their turn.
    for (int shift = 0; shift < 32; shift += 8) {
        Plane c(px.w, px.h);
        for (int y = 0; y < px.h; ++y)
            for (int x = 0; x < px.w; ++x) c.at(x, y) = (px.at(x, y) >> shift) & 255;
        blurPlane(c, f.blurX * sx, f.blurY * sy, f.quality);
        for (int y = 0; y < px.h; ++y)
            for (int x = 0; x < px.w; ++x) {
                auto v = static_cast<std::uint32_t>(std::clamp(c.at(x, y), 0.f, 255.f) + 0.5f);
                px.at(x, y) = (px.at(x, y) & ~(255u << shift)) | (v << shift);
            }
    }
    // Cairo must be told that the pixels were changed directly, or later drawing could use stale
    // contents.
    cairo_surface_mark_dirty(s);
}

}  // namespace

cairo_surface_t* Compositor::surfaceAt(int x, int y, int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
    // Device point (x, y) lands on pixel (0, 0): with x = 100, something drawn at 130 goes into
    // column 30.
    cairo_surface_set_device_offset(s, -x, -y);
    return s;
}

cairo_surface_t* Compositor::compose(const CompositeRequest& q, DisplayRenderer& tree, const FontLibrary* fonts) {
    const Rectangle& b = q.deviceBounds;
    const int x = static_cast<int>(b.x), y = static_cast<int>(b.y);
    const int w = static_cast<int>(b.width), h = static_cast<int>(b.height);
    if (w <= 0 || h <= 0) return nullptr;
    cairo_surface_t* picture = surfaceAt(x, y, w, h);
    {
        CairoRenderer content(picture, fonts);
        tree.renderIsolated(q, content);
    }
    // Filter sizes are multiplied by the device scale: a blur of 4 at scale 2 works as 8 pixels.
    // Kinds other than glow and blur are passed over.
    if (q.filters)
        for (const auto& f : *q.filters) {
            if (f->kind() == BitmapFilter::Kind::glow)
                applyGlow(picture, static_cast<const GlowFilter&>(*f), q.deviceScaleX, q.deviceScaleY);
            else if (f->kind() == BitmapFilter::Kind::blur)
                applyBlur(picture, static_cast<const BlurFilter&>(*f), q.deviceScaleX, q.deviceScaleY);
        }
    // The mask comes after the filters, so it cuts a glow as well as the object.
    if (q.mask) {
        cairo_surface_t* mask = surfaceAt(x, y, w, h);
        {
            CairoRenderer maskRenderer(mask, fonts);
            tree.renderContent(*q.mask, q.maskMatrix, ColorTransform(), maskRenderer);
        }
        cairo_t* cr = cairo_create(picture);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        // Both surfaces carry the same device offset, so the origin 0, 0 lines them up. DEST_IN
        // multiplies the picture by the mask's alpha: at 0 it vanishes, at 0.5 half of it is left.
        cairo_set_source_surface(cr, mask, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(mask);
    }
    cairo_surface_flush(picture);
    return picture;
}

}  // namespace vh
