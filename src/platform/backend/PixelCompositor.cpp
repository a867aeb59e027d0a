/*
 * Draws premultiplied ARGB pictures with pixman straight into the pixels of an SDL surface.
 * Pictures come from make, which gives them pixels of their own for write to fill, or from wrap,
 * which borrows the caller's; destroy releases either kind. Both copy methods set the picture's
 * transform and edge mode, then hand over to composite, which uses the opaque and blank flags to
 * pick the cheapest operation. When the setup fails, target_ stays null and clear, setClip and
 * copy do nothing.
 */
#include "platform/backend/PixelCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Premultiply.h"


namespace vh {

namespace {

// A single pixel that repeats without end, so it serves as a constant mask for an area of whatever
// size. The stride is 4 even for the one-byte format, because pixman wants strides in multiples of
// 4 bytes.
pixman_image_t* oneByOne(pixman_format_code_t format) {
    pixman_image_t* m = pixman_image_create_bits(format, 1, 1, nullptr, 4);
    if (m) pixman_image_set_repeat(m, PIXMAN_REPEAT_NORMAL);
    return m;
}

void setPixel(pixman_image_t* m, std::uint32_t value) {
    if (pixman_image_get_format(m) == PIXMAN_a8)
        *reinterpret_cast<std::uint8_t*>(pixman_image_get_data(m)) = static_cast<std::uint8_t>(value);
    else
        *pixman_image_get_data(m) = value;
}

// Multiplies two values of 0 to 255 as fractions, rounded: 200 at 128 gives (25600 + 127) / 255 =
// 100.
std::uint32_t scaled(std::uint32_t c, std::uint32_t a) { return (c * a + 127) / 255; }

}  // namespace

PixelCompositor::PixelCompositor(SDL_Surface* target) : surface_(target) {
    if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888) {
        std::fprintf(stderr, "render: the compositor needs an ARGB8888 surface\n");
        return;
    }
    w_ = target->w;
    h_ = target->h;
    // Shares the surface's memory rather than copying it, so the surface must outlive the
    // compositor.
    target_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, w_, h_, static_cast<std::uint32_t*>(target->pixels),
                                       target->pitch);
    alphaMask_ = oneByOne(PIXMAN_a8);
    tintMask_ = oneByOne(PIXMAN_a8r8g8b8);
    // With component alpha each channel of the mask scales its own colour channel; otherwise only
    // the mask's alpha would count.
    if (tintMask_) pixman_image_set_component_alpha(tintMask_, 1);
    if (!target_ || !alphaMask_ || !tintMask_) {
        std::fprintf(stderr, "render: cannot set up the compositor for a %dx%d surface\n", w_, h_);
        if (target_) pixman_image_unref(target_);
        // A null target_ switches drawing off; the masks that were made are still released by the
        // destructor.
        target_ = nullptr;
    }
    clip_ = SDL_Rect{0, 0, w_, h_};
}

PixelCompositor::~PixelCompositor() {
    if (target_) pixman_image_unref(target_);
    if (alphaMask_) pixman_image_unref(alphaMask_);
    if (tintMask_) pixman_image_unref(tintMask_);
}

namespace {

// A picture over `bits` (null: pixels of its own, transparent); null, said on stderr, when
// pixman cannot make it.
PixelCompositor::Image* picture(std::uint32_t* bits, int w, int h, const char* what) {
    pixman_image_t* pixels = w > 0 && h > 0 ? pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, w * 4) : nullptr;
    if (!pixels) {
        std::fprintf(stderr, "render: cannot make a %dx%d picture%s\n", w, h, what);
        return nullptr;
    }
    auto* image = new PixelCompositor::Image;
    image->pixels = pixels;
    image->w = w;
    image->h = h;
    return image;
}

}  // namespace

PixelCompositor::Image* PixelCompositor::make(int w, int h) { return picture(nullptr, w, h, ""); }

// Nothing is copied: the caller's pixels must stay alive as long as the picture does, and calling
// write on it would change them. The opaque and blank flags are taken from the caller without
// looking at the pixels.
PixelCompositor::Image* PixelCompositor::wrap(const std::uint32_t* premultiplied, int w, int h, bool opaque,
                                              bool blank) {
    // pixman only reads a source picture.
    Image* image = premultiplied ? picture(const_cast<std::uint32_t*>(premultiplied), w, h, " of a bitmap's pixels")
                                 : nullptr;
    if (!image) return nullptr;
    image->opaque = opaque;
    image->blank = blank;
    image->written = true;
    image->bits = premultiplied;
    return image;
}

void PixelCompositor::destroy(Image* image) {
    if (!image) return;
    pixman_image_unref(image->pixels);
    delete image;
}

void PixelCompositor::write(Image& image, int x, int y, int w, int h, const std::uint32_t* argb, int pitch,
                            bool premultiplied) {
    x = std::max(0, x);
    y = std::max(0, y);
    // Cuts off what would pass the right and bottom edges: 20 columns written at x = 90 into a
    // picture 100 wide become 10.
    w = std::min(w, image.w - x);
    h = std::min(h, image.h - y);
    if (w <= 0 || h <= 0) return;
    std::uint32_t* data = pixman_image_get_data(image.pixels);
    // pixman gives the stride in bytes, while the pointers here step in pixels; `pitch` already
    // counts pixels.
    const int stride = pixman_image_get_stride(image.pixels) / 4;
    std::uint32_t allAlpha = 0xFF, anyAlpha = 0;
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* from = argb + static_cast<std::size_t>(row) * pitch;
        std::uint32_t* to = data + static_cast<std::size_t>(y + row) * stride + x;
        // Rows are written as pictures scroll into view: an opaque row (a back wall's) is only
        // copied.
        AlphaSummary s;
        if (premultiplied) {
            s = alphaOf(from, w);
            std::copy_n(from, w, to);
        } else {
            s = premultiplyRow(from, to, w);
        }
        // The AND stays 0xFF only while each row is fully opaque, and the OR stays 0 only while
        // each row is fully clear.
        allAlpha &= s.all;
        anyAlpha |= s.any;
    }
    // The first write can turn `opaque` on, later ones can only turn it off. `blank` can only go
    // from true to false, as soon as a pixel with some alpha arrives.
    image.opaque = (image.opaque || !image.written) && allAlpha == 0xFF;
    image.blank = image.blank && anyAlpha == 0;
    image.written = true;
}

void PixelCompositor::clear(std::uint32_t rgb) {
    if (!target_) return;
    // pixman_fill works on the raw memory, so the clip does not limit it and the whole target is
    // filled.
    pixman_fill(pixman_image_get_data(target_), pixman_image_get_stride(target_) / 4, 32, 0, 0, w_, h_,
                0xFF000000u | (rgb & 0xFFFFFF));
}

void PixelCompositor::setClip(const SDL_Rect* clip) {
    if (!target_) return;
    const SDL_Rect whole{0, 0, w_, h_};
    if (!clip) {
        clip_ = whole;
        pixman_image_set_clip_region32(target_, nullptr);
        return;
    }
    // A clip that misses the target becomes an empty box, which stops all drawing, unlike a null
    // clip, which lifts the limit. A clip from -10 that is 30 wide ends up as 0 to 20.
    if (!SDL_IntersectRect(clip, &whole, &clip_)) clip_ = SDL_Rect{0, 0, 0, 0};
    pixman_region32_t region;
    pixman_region32_init_rect(&region, clip_.x, clip_.y, static_cast<unsigned>(clip_.w),
                              static_cast<unsigned>(clip_.h));
    pixman_image_set_clip_region32(target_, &region);
    pixman_region32_fini(&region);
}

void PixelCompositor::copy(Image& image, const SDL_Rect& dst, bool flipV, Tint tint) {
    if (!target_ || dst.w <= 0 || dst.h <= 0) return;
    if (dst.w == image.w && dst.h == image.h && !flipV) {
        // The picture keeps the transform of its last use, so it has to be reset for a plain
        // one-to-one copy.
        pixman_image_set_transform(image.pixels, nullptr);
        pixman_image_set_repeat(image.pixels, PIXMAN_REPEAT_NONE);
        composite(image, 0, 0, dst.x, dst.y, dst.w, dst.h, tint, true);
        return;
    }
    stretchTo(image, dst, flipV);
    // The source position is the target position here, because the transform set by stretchTo maps
    // target coordinates to the picture.
    composite(image, dst.x, dst.y, dst.x, dst.y, dst.w, dst.h, tint, true);
}

void PixelCompositor::stretchTo(Image& image, const SDL_Rect& dst, bool flipV) {
    // Target pixel (x, y) samples the picture at ((x - dst.x) w / dst.w, (y - dst.y) h / dst.h),
    // from the bottom with flipV; the edges are extended rather than faded, as SDL's stretch
    // does.
    pixman_f_transform t;
    const double sx = static_cast<double>(image.w) / dst.w, sy = static_cast<double>(image.h) / dst.h;
    pixman_f_transform_init_identity(&t);
    t.m[0][0] = sx;
    t.m[0][2] = -dst.x * sx;
    t.m[1][1] = flipV ? -sy : sy;
    // With flipV, a picture 10 high drawn at dst.y = 5 with dst.h = 10 has sy = 1: the centre of
    // the top target row, 5.5, maps to 15 - 5.5 = 9.5, the centre of the picture's last row.
    t.m[1][2] = flipV ? (dst.y + dst.h) * sy : -dst.y * sy;
    pixman_transform fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &t);
    pixman_image_set_transform(image.pixels, &fixed);
    pixman_image_set_repeat(image.pixels, PIXMAN_REPEAT_PAD);
}

// Stretches once into a new picture that can then be copied one to one; the caller must destroy
// it. Null when the size is empty or pixman cannot make it.
PixelCompositor::Image* PixelCompositor::stretchedCopy(Image& image, int w, int h, bool flipV) {
    Image* out = make(w, h);
    if (!out) return nullptr;
    const SDL_Rect dst{0, 0, w, h};
    stretchTo(image, dst, flipV);
    pixman_image_set_filter(image.pixels, image.smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    // SRC writes the samples as they are, since the new picture holds nothing to blend with. The
    // flags carry over because the edges are extended, so stretching adds no clear pixels to an
    // opaque picture.
    pixman_image_composite32(PIXMAN_OP_SRC, image.pixels, nullptr, out->pixels, 0, 0, 0, 0, 0, 0, w, h);
    out->opaque = image.opaque;
    out->blank = image.blank;
    out->written = true;
    out->smooth = image.smooth;
    return out;
}

void PixelCompositor::copy(Image& image, double a, double b, double c, double d, double tx, double ty, Tint tint) {
    if (!target_) return;
    pixman_f_transform forward, back;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = a;
    forward.m[0][1] = c;
    forward.m[0][2] = tx;
    forward.m[1][0] = b;
    forward.m[1][1] = d;
    forward.m[1][2] = ty;
    // pixman asks where each target pixel lies in the picture, so the matrix is inverted. One that
    // flattens the picture to a line or a point has no inverse, and nothing is drawn.
    if (!pixman_f_transform_invert(&back, &forward)) return;
    // The box of the picture's corners on the target.
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {double(image.w), 0.0}, {0.0, double(image.h)},
                              {double(image.w), double(image.h)}}) {
        const double x = a * u + c * v + tx, y = b * u + d * v + ty;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Limits the work to the part of the box inside the clip, rounded outwards: 10.3 to 20.2
    // becomes 10 to 21, so edge pixels that are partly covered are kept.
    const int left = static_cast<int>(std::floor(std::max(x0, double(clip_.x))));
    const int top = static_cast<int>(std::floor(std::max(y0, double(clip_.y))));
    const int right = static_cast<int>(std::ceil(std::min(x1, double(clip_.x + clip_.w))));
    const int bottom = static_cast<int>(std::ceil(std::min(y1, double(clip_.y + clip_.h))));
    if (right <= left || bottom <= top) return;
    pixman_transform fixed;
    // Fails when a value does not fit pixman's 16.16 fixed-point numbers.
    if (!pixman_transform_from_pixman_f_transform(&fixed, &back)) return;
    pixman_image_set_transform(image.pixels, &fixed);
    pixman_image_set_repeat(image.pixels, PIXMAN_REPEAT_NONE);
    // A turned picture leaves the corners of its box uncovered. With no repeat they read as
    // transparent, and exactCover is false so that an opaque picture is blended there instead of
    // erasing what lies below.
    composite(image, left, top, left, top, right - left, bottom - top, tint, false);
}

void PixelCompositor::composite(Image& image, int sx, int sy, int x, int y, int w, int h, Tint tint,
                                bool exactCover) {
    if (tint.a == 0 || image.blank) return;
    pixman_image_set_filter(image.pixels, image.smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_t* alpha = nullptr;
    if (tint.a != 255) {
        setPixel(alphaMask_, tint.a);
        alpha = alphaMask_;
    }
    // The AND is 255 only when all three multipliers are 255, so this branch is for pictures with
    // unchanged colours.
    if ((tint.r & tint.g & tint.b) == 255) {
        // An opaque, undimmed picture that covers its whole box replaces what lies under it.
        const pixman_op_t op = exactCover && image.opaque && !alpha ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
        pixman_image_composite32(op, image.pixels, alpha, target_, sx, sy, 0, 0, x, y, w, h);
        return;
    }
    // Tinted: what lies under the picture is dimmed by its alpha, then its colours, each
    // scaled by its multiplier, are added.
    pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, image.pixels, alpha, target_, sx, sy, 0, 0, x, y, w, h);
    // The multipliers are scaled by the tint's alpha as well, since the pixels are premultiplied.
    // For an opaque red of 255 over 200 with r = 128 and a = 128, the first pass leaves about 100,
    // the mask's red is 64, and the sum is 164.
    setPixel(tintMask_, std::uint32_t{tint.a} << 24 | scaled(tint.r, tint.a) << 16 | scaled(tint.g, tint.a) << 8 |
                            scaled(tint.b, tint.a));
    pixman_image_composite32(PIXMAN_OP_ADD, image.pixels, tintMask_, target_, sx, sy, 0, 0, x, y, w, h);
}

}  // namespace vh
