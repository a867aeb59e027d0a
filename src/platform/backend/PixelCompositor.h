#pragma once

#include <SDL.h>
#include <pixman.h>

#include <cstdint>

namespace vh {

// Composites premultiplied pictures onto a 32-bit ARGB surface with pixman, in place of SDL's
// software blitters (which blend a pixel at a time): the offscreen screen's target. A
// picture drawn at its size on whole pixels is a plain OVER (a copy when it is opaque and
// undimmed); a stretched or turned one goes through a transform, bilinear when smoothed.
// Colour and alpha multipliers are applied while compositing, as SDL's colour and alpha
// modulation are, so no picture is made again for them.
//
// Nothing here allocates while compositing, except pixman's transform of a picture the first
// time it is drawn stretched or turned after a plain copy.
class PixelCompositor {
public:
    // A picture: premultiplied ARGB, transparent where never written.
    struct Image {
        pixman_image_t* pixels = nullptr;
        int w = 0, h = 0;
        // Every pixel written so far has alpha 255 (rows never written lie out of sight).
        bool opaque = false;
        // Every pixel is transparent (a fill of alpha 0 that gives a sprite its size): copies
        // of it draw nothing.
        bool blank = true;
        bool written = false;
        bool smooth = true;
        // Pixels lent by their owner (a bitmap's premultiplied pixels), not copied: `bits`.
        const std::uint32_t* bits = nullptr;
    };

    // Draws into `target` (kept by the caller, ARGB8888, alive as long as this).
    explicit PixelCompositor(SDL_Surface* target);
    ~PixelCompositor();
    PixelCompositor(const PixelCompositor&) = delete;
    PixelCompositor& operator=(const PixelCompositor&) = delete;

    bool ok() const { return target_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }

    // A w by h transparent picture; null (said on stderr) when it cannot be made.
    static Image* make(int w, int h);
    // A picture over w by h premultiplied pixels that stay the caller's (never written
    // through it) and must outlive it; null (said on stderr) when it cannot be made.
    static Image* wrap(const std::uint32_t* premultiplied, int w, int h, bool opaque, bool blank);
    static void destroy(Image* image);
    // A new w by h picture of `image` stretched (mirrored top to bottom with flipV) exactly as
    // copy() would stretch it onto a target; null (said on stderr) when it cannot be made.
    static Image* stretchedCopy(Image& image, int w, int h, bool flipV);
    // Writes the w by h block of straight ARGB pixels at (x, y) of the picture, premultiplying
    // them (`premultiplied`: they already are). `pitch` is in pixels.
    static void write(Image& image, int x, int y, int w, int h, const std::uint32_t* argb, int pitch,
                      bool premultiplied = false);

    // Fills the whole target (whatever the clip) with 0xRRGGBB, opaque.
    void clear(std::uint32_t rgb);
    // Limits what follows to `clip` (null: the whole target).
    void setClip(const SDL_Rect* clip);

    // Colour multipliers (0..255, as SDL's colour and alpha modulation).
    struct Tint {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    // The picture to `dst` (whole pixels, as SDL's software renderer places a copy),
    // stretched to its size and mirrored top to bottom with flipV.
    void copy(Image& image, const SDL_Rect& dst, bool flipV, Tint tint);
    // The picture through the transform from its pixels to the target's (any rotation).
    void copy(Image& image, double a, double b, double c, double d, double tx, double ty, Tint tint);

private:
    // Sets the transform and repeat by which the target's box dst samples the picture
    // stretched to dst's size.
    static void stretchTo(Image& image, const SDL_Rect& dst, bool flipV);
    // Composites the picture (its transform and repeat already set) over the target's box
    // x, y, w, h, whose top-left samples the picture at (sx, sy) before its transform.
    void composite(Image& image, int sx, int sy, int x, int y, int w, int h, Tint tint, bool exactCover);

    SDL_Surface* surface_ = nullptr;
    pixman_image_t* target_ = nullptr;
    int w_ = 0, h_ = 0;
    SDL_Rect clip_{0, 0, 0, 0};
    // 1 by 1 repeating masks: a dimmed copy's alpha, a tinted copy's colour and alpha.
    pixman_image_t* alphaMask_ = nullptr;
    pixman_image_t* tintMask_ = nullptr;
};

}  // namespace vh
