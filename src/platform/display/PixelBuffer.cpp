/*
 * Holds a bitmap's pixels and edits them by clipping each request to the bitmap, writing through
 * pixels() and then calling touch(). Versions come from one counter shared by all bitmaps, and the
 * premultiplied copy is remade when its stored version no longer matches. Pixels that a reload can
 * make again may be released; image() and pixels() call restore() before handing them out. That
 * order matters: touch() drops the reload, so it must come after the pixels have been fetched.
 */
#include "platform/display/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Premultiply.h"
#include "platform/display/BitmapRasterizer.h"

namespace vh {

namespace {
// Starts at 1 because Prepared::version starts at 0, so a new bitmap never mistakes its empty
// Prepared for a current one.
std::uint64_t nextBitmapVersion = 1;

// Rejects NaN only. An infinite width passes and is cut down later by clipping against the bitmap.
bool finiteArea(const Rectangle& r) {
    return !std::isnan(r.x) && !std::isnan(r.y) && !std::isnan(r.width) && !std::isnan(r.height) &&
           !std::isnan(r.right()) && !std::isnan(r.bottom());
}

// Zero is a valid side, so a 0 by 0 bitmap gives no error line.
bool validSize(int w, int h) {
    return w >= 0 && h >= 0 && w <= PixelBuffer::MAX_SIDE && h <= PixelBuffer::MAX_SIDE;
}

// Source-over of two non-premultiplied ARGB colours.
std::uint32_t blendOver(std::uint32_t src, std::uint32_t dst) {
    // The two early returns also guard the division below: past them sa is at least 1, so ao is
    // above 0. Example: 0x80FF0000 over 0xFF0000FF gives as = 128/255, ad = 127/255 and ao = 1,
    // hence 0xFF80007F.
    std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    std::uint32_t da = dst >> 24;
    double as = sa / 255.0, ad = da / 255.0 * (1 - as), ao = as + ad;
    auto ch = [&](int shift) {
        double s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround((s * as + d * ad) / ao)) & 0xFF;
    };
    return static_cast<std::uint32_t>(std::lround(ao * 255)) << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
}
}  // namespace

PixelBuffer::PixelBuffer(int width, int height, bool transparent, std::uint32_t fillColor)
    : transparent_(transparent), version_(nextBitmapVersion++) {
    if (!validSize(width, height)) {
        std::fprintf(stderr, "bitmap: size %d x %d is not possible (0..%d); an empty bitmap is used\n", width, height,
                     MAX_SIDE);
        return;
    }
    if (!transparent) fillColor |= 0xFF000000u;
    image_ = PixelImage(width, height, fillColor);
}

PixelBuffer::PixelBuffer(PixelImage image, bool transparent)
    : transparent_(transparent), version_(nextBitmapVersion++) {
    // The pixel count must equal width times height, since later code walks the vector by rows of
    // that width.
    if (!validSize(image.width, image.height) ||
        image.argb.size() != static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0)) {
        std::fprintf(stderr, "bitmap: image of %d x %d with %zu pixels is malformed; an empty bitmap is used\n",
                     image.width, image.height, image.argb.size());
        return;
    }
    image_ = std::move(image);
    if (!transparent_)
        for (auto& p : image_.argb) p |= 0xFF000000u;
}

// The new version also makes prepared_ stale, as it is compared by version.
void PixelBuffer::touch() {
    version_ = nextBitmapVersion++;
    reload_ = nullptr;
}

// Returns whether the pixels are gone after the call, so a second call on a released bitmap gives
// true again. Only the vector is emptied; image_ keeps its width and height, which width(),
// height() and restore() rely on.
bool PixelBuffer::releasePixels() const {
    if (released_ || !reload_ || image_.empty()) return released_;
    // Swapped with an empty vector: clear() would keep the memory.
    std::vector<std::uint32_t>().swap(image_.argb);
    released_ = true;
    return true;
}

// On success the version stays, because the picture is the same and copies cached under that
// version remain valid.
void PixelBuffer::restore() const {
    // Cleared before the reload runs, so that a reload reading this bitmap does not enter
    // restore() again.
    released_ = false;
    const int w = image_.width, h = image_.height;
    PixelImage again = reload_ ? reload_() : PixelImage();
    // A result of another size counts as a failure, since callers may already have clipped to the
    // old size.
    if (again.width == w && again.height == h && again.argb.size() == static_cast<std::size_t>(w) * h) {
        if (!transparent_)
            for (auto& p : again.argb) p |= 0xFF000000u;
        image_ = std::move(again);
        return;
    }
    std::fprintf(stderr, "bitmap: the %d x %d pixels let go could not be made again (got %d x %d); it shows transparent\n",
                 w, h, again.width, again.height);
    image_ = PixelImage(w, h, 0);
    // The bitmap has changed: a renderer's picture of the old pixels goes.
    reload_ = nullptr;
    version_ = nextBitmapVersion++;
}

std::uint32_t PixelBuffer::getPixel32(int x, int y) const {
    // Bounds come from the kept size, so a read outside a released bitmap returns 0 without making
    // the pixels again.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return image().at(x, y);
}

void PixelBuffer::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    pixels().at(x, y) = transparent_ ? argb : argb | 0xFF000000u;
    touch();
}

void PixelBuffer::fillRect(const Rectangle& r, std::uint32_t argb) {
    if (!transparent_) argb |= 0xFF000000u;
    Rectangle c = r.intersection(rect());
    if (c.isEmpty() || !finiteArea(c)) return;
    // Rounded outwards, so a partly covered pixel is filled whole: x from 1.2 to 2.5 fills columns
    // 1 and 2. The intersection has already limited the values to the bitmap, so the casts cannot
    // overflow.
    int x0 = static_cast<int>(std::floor(c.left())), y0 = static_cast<int>(std::floor(c.top()));
    int x1 = static_cast<int>(std::ceil(c.right())), y1 = static_cast<int>(std::ceil(c.bottom()));
    PixelImage& image = pixels();
    for (int y = y0; y < y1; ++y) std::fill(&image.at(x0, y), &image.at(x0, y) + (x1 - x0), argb);
    touch();
}

void PixelBuffer::copyPixels(const PixelBuffer& source, const Rectangle& sourceRect, const Point& destPoint,
                            bool mergeAlpha) {
    if (!finiteArea(sourceRect) || std::isnan(destPoint.x) || std::isnan(destPoint.y)) return;
    // Clip against both bitmaps in doubles, so that no value far outside them can overflow;
    // once clipped, every value lies inside the bitmaps.
    double sx = std::floor(sourceRect.x), sy = std::floor(sourceRect.y);
    double w = std::floor(sourceRect.width), h = std::floor(sourceRect.height);
    double dx = std::floor(destPoint.x), dy = std::floor(destPoint.y);
    // Cutting one side moves the other by the same amount to keep pixels paired: sx = -3, w = 10,
    // dx = 5 becomes sx = 0, w = 7, dx = 8.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min({w, source.width() - sx, width() - dx});
    h = std::min({h, source.height() - sy, height() - dy});
    // Written as a negated comparison so that NaN, which infinite input can produce above, returns
    // here too.
    if (!(w > 0) || !(h > 0)) return;
    const int isx = static_cast<int>(sx), isy = static_cast<int>(sy), idx = static_cast<int>(dx),
              idy = static_cast<int>(dy), iw = static_cast<int>(w), ih = static_cast<int>(h);
    // Copying within one bitmap: read from a copy when the areas overlap.
    PixelImage copy;
    const PixelImage* src = &source.image();
    PixelImage& image = pixels();
    // The whole image is copied whenever source is this bitmap. Without it, a shift right by one
    // would read pixels already overwritten and smear the first column along the row.
    if (&source == this) {
        copy = image;
        src = &copy;
    }
    for (int y = 0; y < ih; ++y)
        for (int x = 0; x < iw; ++x) {
            std::uint32_t s = src->at(isx + x, isy + y);
            if (!source.transparent_) s |= 0xFF000000u;
            std::uint32_t& d = image.at(idx + x, idy + y);
            d = mergeAlpha ? blendOver(s, d) : s;
            if (!transparent_) d |= 0xFF000000u;
        }
    touch();
}

// The clone has its own pixels and version but no reload, so releasePixels() does nothing on it
// until setReload() is called.
std::shared_ptr<PixelBuffer> PixelBuffer::clone() const {
    auto c = std::make_shared<PixelBuffer>(image(), transparent_);
    c->disposed_ = disposed_;
    return c;
}

void PixelBuffer::preparePremultiplied() const {
    // An opaque bitmap has no separate copy, so once its pixels are released a matching version is
    // not enough and they must be made again.
    if (prepared_.version == version_ && (!prepared_.opaque || !released_)) return;
    // Reading the pixels may make them again (and, when that fails, bump the version).
    const PixelImage& img = image();
    const std::size_t n = img.argb.size();
    const AlphaSummary s = alphaOf(img.argb.data(), static_cast<int>(n));
    prepared_.opaque = s.opaque();
    prepared_.blank = s.blank();
    if (prepared_.opaque) {
        std::vector<std::uint32_t>().swap(prepared_.pixels);
    } else {
        // Kept at its size across versions: a bitmap redrawn every frame converts in place.
        prepared_.pixels.resize(n);
        for (int y = 0; y < img.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * img.width;
            premultiplyRow(img.argb.data() + row, prepared_.pixels.data() + row, img.width);
        }
    }
    // Read after image(), which may have raised the version; a value saved earlier would leave the
    // copy stale at once.
    prepared_.version = version_;
}

// The pointer holds until the pixels change or, for an opaque bitmap, until they are released.
const std::uint32_t* PixelBuffer::premultiplied() const {
    if (image_.empty()) return nullptr;
    preparePremultiplied();
    return prepared_.opaque ? image().argb.data() : prepared_.pixels.data();
}

void PixelBuffer::dispose() {
    prepared_ = Prepared();
    image_ = PixelImage();
    // Cleared so that image() does not try to restore pixels that were given up for good.
    released_ = false;
    disposed_ = true;
    touch();
}

void PixelBuffer::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      bool smoothing) {
    if (disposed_ || image_.empty()) return;
    BitmapRasterizer* r = BitmapRasterizer::current();
    if (!r) {
        static bool told = false;
        if (!told) {
            std::fprintf(stderr, "bitmap: no rasteriser installed; draw() leaves the pixels unchanged\n");
            told = true;
        }
        return;
    }
    // No touch() here: a rasteriser that writes through pixels() has to call it itself.
    r->draw(*this, source, matrix, colorTransform, smoothing);
}

}  // namespace vh
