#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/PixelImage.h"
#include "platform/core/Ref.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace vh {

class DisplayObject;

// Pixels in memory (0xAARRGGBB, not premultiplied). A bitmap that is not transparent keeps
// every pixel's alpha at 0xFF. Sizes are limited to 8192 by 8192; a bad size is reported
// on stderr and gives an empty (0 by 0) bitmap. Every change bumps version(), whose values
// are unique across all bitmaps, so a renderer may cache a texture per (bitmap, version).
// Coordinates outside the bitmap are ignored by writes and read as 0. Its lifeline (an
// Object's) tells a renderer when the pictures it keeps of the bitmap can go.
//
// A bitmap whose pixels can be made again exactly (an archive image, decoded again from its
// entry's bytes) may let them go while a renderer holds a whole picture of them, so that a
// large picture is held once, not twice: reading the pixels again (image(), getPixel32(), a
// copy, any change) makes them again first. Game thread only, as every display object.
class PixelBuffer : public Object {
public:
    static constexpr int MAX_SIDE = 8192;

    PixelBuffer(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    // Takes decoded pixels (an image of the archive).
    PixelBuffer(PixelImage image, bool transparent = true);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width()), double(height())}; }
    // Makes the pixels again first when they were let go (see releasePixels).
    const PixelImage& image() const {
        if (released_) restore();
        return image_;
    }
    std::uint64_t version() const { return version_; }

    // 0xRRGGBB / 0xAARRGGBB.
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rectangle& r, std::uint32_t argb);
    // Copies sourceRect of source to destPoint. mergeAlpha blends source over destination
    // (source-over); otherwise pixels are replaced. source may be this bitmap.
    void copyPixels(const PixelBuffer& source, const Rectangle& sourceRect, const Point& destPoint,
                    bool mergeAlpha = false);
    std::shared_ptr<PixelBuffer> clone() const;
    // Frees the pixels; the bitmap is then 0 by 0.
    void dispose();
    bool disposed() const { return disposed_; }

    // Renders source (with its descendants, as the renderer would draw it on its own at the
    // identity transform, its own placement ignored) through matrix into this bitmap,
    // blending over what is there. The drawing is done by the installed BitmapRasterizer;
    // without one, a line goes to stderr once and the pixels stay unchanged.
    void draw(const DisplayObject& source, const Matrix& matrix = Matrix(),
              const ColorTransform* colorTransform = nullptr, bool smoothing = false);

    // For rasterisers that write the pixels directly; call touch() afterwards.
    PixelImage& pixels() {
        if (released_) restore();
        return image_;
    }
    void touch();

    // Makes the pixels exactly as they are now, or an empty image when it cannot. Any change
    // to the pixels (touch) forgets it, since it would make the old ones.
    using Reload = std::function<PixelImage()>;
    void setReload(Reload reload) { reload_ = std::move(reload); }
    bool reloadable() const { return static_cast<bool>(reload_); }
    // Lets the pixels go, keeping the size and the version (the picture is unchanged): for a
    // renderer that holds a whole picture of them. Without a reload, or when empty, nothing
    // happens and it says false.
    bool releasePixels() const;
    // Whether the pixels are in memory (they were not let go, or were made again since).
    bool resident() const { return !released_; }

    // The pixels premultiplied (each colour times alpha / 255, rounded), as a compositor
    // draws them as they are: the pixels themselves when every alpha is 0xFF, else a copy
    // made once per version and kept while the version lasts (also when the pixels are let
    // go, so a loader may prepare it and then let the straight pixels go). Null when empty.
    const std::uint32_t* premultiplied() const;
    // Finds whether the bitmap is opaque or blank and makes the premultiplied copy now, so
    // that no frame has to (a loader calls it as it decodes).
    void preparePremultiplied() const;
    // Whether premultiplied() is at hand without converting or making again any pixel.
    bool premultipliedReady() const {
        return prepared_.version == version_ && !image_.empty() && (!prepared_.opaque || !released_);
    }
    // Every alpha is 0xFF / 0 (found with the premultiplied pixels, once per version).
    bool opaque() const {
        preparePremultiplied();
        return prepared_.opaque;
    }
    bool blank() const {
        preparePremultiplied();
        return prepared_.blank;
    }

private:
    // Makes the let-go pixels again; when that fails (said on stderr) the bitmap keeps its
    // size, transparent.
    void restore() const;

    mutable PixelImage image_;
    mutable bool released_ = false;
    mutable Reload reload_;
    bool transparent_ = true;
    bool disposed_ = false;
    mutable std::uint64_t version_;
    // The premultiplied pixels of `version` (none when opaque: the pixels are their own).
    struct Prepared {
        std::uint64_t version = 0;
        bool opaque = false;
        bool blank = false;
        std::vector<std::uint32_t> pixels;
    };
    mutable Prepared prepared_;
};

}  // namespace vh
