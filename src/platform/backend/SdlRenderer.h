#pragma once

#include <SDL.h>
#include <cairo.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/PixelCompositor.h"
#include "platform/render/Renderer.h"

namespace vh {

class DisplayObject;
class DisplayRenderer;
class FontLibrary;

// Draws the display tree with an SDL renderer (a window's, or the software renderer of an
// offscreen surface). Vector shapes are rasterised by cairo at the scale and rotation at
// which they are drawn, rounded to steps (1/256 of an octave of scale, 2 degrees of
// rotation), and kept as textures, so that a frame is mostly unscaled, axis-aligned copies.
// Identical drawings share their textures. Text fields that show the same lines in the same
// format and box share one texture per scale (every glyph of a drawn font is such a field),
// made when a field shows something not yet drawn; a bitmap has one texture, uploaded again
// when its pixels change (an unturned copy at its size uploads only its rows in sight, as a
// back wall scrolling into view), and on the software renderer one more per size at which it is
// drawn stretched (with smoothing, unturned), made by the same stretch the software renderer
// would do on every copy, so that a frame copies it unscaled (a copy wholly out of sight is
// skipped, and one that keeps its height, a side wall scrolling into view, is stretched a band
// of rows at a time as they come into sight); colour transforms with offsets
// (or multipliers above 1) make one per texture and transform; masked and filtered pictures
// one per object, made again when their signature changes. Shapes and texts keep a pixel
// copy for those colour transforms (made, by drawing them again, the first time one needs
// it), and a second texture for copies with a multiplier when they are also copied plain;
// bitmaps read their own pixels. The textures of a bitmap (and
// its stretched copies) go with the bitmap. Shapes, texts and small bitmaps (a flame's
// frames) unused for a few seconds of frames are dropped only once the caches hold more than
// a steady bound (so a warm scene does not make them again); larger bitmaps, tinted and
// composite pictures whatever the bound; and
// when the textures and their pixel copies hold more than the cache budget, the least
// recently drawn ones go first (never those of the frame being drawn), so that a shape that
// keeps changing scale or a flash that keeps changing colour cannot fill memory.
//
// A large bitmap that can make its pixels again (an archive image) is held once: once its
// texture is whole (every row has come into sight) the bitmap lets its pixels go; that texture
// then stays while the bitmap lives, whatever its age (only the budget
// drops it). Large stretched copies not drawn for a second go (a turned side wall has a new
// width).
//
// On an offscreen surface (the headless screen) the pictures are composited by a
// PixelCompositor rather than by SDL's software blitters: the same textures as premultiplied
// pictures, colour and alpha multipliers applied while copying (no twin, no pixel copy for
// them), fully transparent pictures (a sprite's invisible size fill) not copied and opaque
// ones copied without blending. A bitmap is composited from its own premultiplied pixels
// (PixelBuffer::premultiplied: an opaque bitmap's pixels as they are, a transparent one's
// copy that the bitmap keeps, and that a loader may prepare before the first frame), so the
// renderer holds no copy of it; a large one drawn stretched (a side wall, which gets a new
// width whenever its panel turns) is stretched as it is copied, a small one (a flame's frame)
// keeps a stretched copy made once by the compositor.
//
// A small shape met at a third step of rotation is spinning (a particle): every step of its
// turn at that scale is made ahead, a few a frame, so that once warm a spinning piece never
// meets a step not made.
//
// Once its caches are warm, a frame allocates nothing.
class SdlRenderer : public Renderer {
public:
    struct Stats {
        // Pictures made: rasterisations, uploads and pixel conversions (a bitmap whose
        // premultiplied pixels were prepared beforehand is composited without any).
        std::uint64_t rasterised = 0;
        std::uint64_t copies = 0;      // textures drawn
        std::size_t textures = 0;      // textures held
        std::size_t bytes = 0;         // pixels held by the textures and their copies
    };

    static constexpr std::size_t DEFAULT_CACHE_BUDGET = std::size_t{256} << 20;
    // Up to this, shapes, texts and small bitmaps unused for a few seconds are kept: every
    // rotation of a spinning particle, every label's digit and every flame frame stays made
    // once a scene is warm.
    static constexpr std::size_t STEADY_BOUND = std::size_t{64} << 20;

    // With `target`, the surface that `renderer` (a software renderer) draws into, pictures are
    // composited onto it by a PixelCompositor instead of SDL's blitters.
    SdlRenderer(SDL_Renderer* renderer, const FontLibrary* fonts, SDL_Surface* target = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output to `background` (0xRRGGBB) and draws root stretched from the
    // stage's 800 by 480 units to the output's size, independently in x and y.
    void renderStage(const DisplayObject& root, DisplayRenderer& tree, std::uint32_t background);
    SDL_Renderer* sdl() const { return renderer_; }
    const Stats& stats() const { return stats_; }
    // Most bytes the caches keep between frames (textures and their pixel copies).
    void setCacheBudget(std::size_t bytes) { budget_ = bytes; }
    // Up to how many bytes pictures unused for a few seconds are kept (see STEADY_BOUND).
    void setSteadyBound(std::size_t bytes) { steadyBound_ = bytes; }

    Rectangle targetBounds() const override;
    void drawGraphics(const Graphics& graphics, const Matrix& m, const ColorTransform& ct) override;
    void drawText(const TextField& text, const Matrix& m, const ColorTransform& ct) override;
    void drawBitmap(const PixelBuffer& bitmap, const Matrix& m, const ColorTransform& ct, bool smoothing) override;
    void pushClipRect(const Rectangle& deviceRect) override;
    void popClipRect() override;
    void drawComposite(const CompositeRequest& request, DisplayRenderer& tree) override;

private:
    // A picture's pixels ready to be copied: an SDL texture, or the compositor's picture.
    struct Texture {
        SDL_Texture* sdl = nullptr;
        PixelCompositor::Image* soft = nullptr;
        explicit operator bool() const { return sdl || soft; }
    };
    struct Picture {
        Texture texture;
        int w = 0, h = 0;
        int ox = 0, oy = 0;                  // the texture's top-left relative to the origin
        std::vector<std::uint32_t> pixels;  // straight ARGB, kept for colour transforms
        // The same pixels for copies with a colour or alpha multiplier: switching one texture
        // between plain and multiplied copies makes SDL's software blitter map it again,
        // which allocates.
        Texture modulated;
        std::uint64_t lastUsed = 0;
        std::uint64_t signature = 0;         // composites only
        // Bitmaps and their stretched copies: the bitmap's lifeline. They are kept as long as
        // the bitmap lives (unless the budget is exceeded), so a tower section that comes back
        // into view is not uploaded again.
        std::weak_ptr<const void> source;
        // Bitmaps and their stretched copies: the rows made so far (a picture scrolling into
        // view is made as its rows come into sight); stretched copies: whether making them failed.
        int filledTop = 0, filledBottom = 0;
        bool failed = false;
        SDL_Surface* view = nullptr;  // stretched copies: their source's pixels as a surface
        // Bitmaps: the bitmap (while `source` lives), and whether it was let go of its pixels
        // once this texture held them whole.
        const PixelBuffer* bitmap = nullptr;
        bool released = false;
        // Stretched copies: the bitmap (while `source` lives) and the version they stretch.
        const PixelBuffer* stretchOf = nullptr;
        std::uint64_t stretchedVersion = 0;
    };
    struct Key {
        std::uint64_t a = 0, b = 0, c = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>(k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull) * 31 ^ k.c);
        }
    };
    using Cache = std::unordered_map<Key, Picture, KeyHash>;

    // Where and how a texture lands on the target.
    struct Placed {
        SDL_FRect dst{0, 0, 0, 0};
        double angle = 0;
        SDL_FPoint center{0, 0};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };

    // Copies the pixels into p's texture (and, with keepPixels, into p.pixels), making the
    // texture anew when the size changed.
    bool upload(Picture& p, const std::uint32_t* straightArgb, int w, int h, int pitchPixels, bool keepPixels = true);
    // upload() of the top-left w by h pixels of a premultiplied cairo surface, which it
    // leaves unpremultiplied.
    bool uploadPremultiplied(Picture& p, cairo_surface_t* s, int w, int h, bool keepPixels);
    // Shapes and texts are made without their pixel copy; before a copy whose colour
    // transform needs it (a tint not made yet, or a first multiplied copy), remake() makes
    // the picture again with it.
    template <class Remake>
    void ensurePixels(Picture& p, const Key& identity, const ColorTransform& ct, Remake&& remake);
    static Key tintKey(const Key& identity, const ColorTransform& ct);
    // Whether copying p with ct needs p's pixel copy, which p does not hold.
    bool needsPixels(const Picture& p, const Key& identity, const ColorTransform& ct) const;
    // A w by h texture made at textureScale pixels per unit, drawn through m; snap rounds
    // the position of an unrotated copy to whole pixels.
    static Placed place(const Matrix& m, int w, int h, double textureScale, bool snap);
    // `source` is p's straight ARGB pixels when p keeps no copy of them (bitmaps).
    void copy(Picture& p, const Key& identity, const ColorTransform& ct, const Placed& at,
              const std::uint32_t* source = nullptr);
    Texture* tinted(Picture& p, const Key& identity, const ColorTransform& ct, const std::uint32_t* source);
    // p's twin for multiplied copies (see Picture::modulated); null when p keeps no pixels.
    const Texture* modulatedTwin(Picture& p);
    static void destroyTextures(Picture& p);
    static void release(Texture& t);
    // Copies straight ARGB pixels (pitch in bytes) into rect of t (null: all of it).
    bool updateTexture(Texture& t, const SDL_Rect* rect, const void* argb, int pitchBytes);
    static void setSmoothing(Texture& t, bool smooth);
    static bool smoothing(const Texture& t);
    // The picture of source (p's pixels) stretched to w by h as the software renderer
    // stretches a smoothed copy, with at least its rows top to bottom made; null when it
    // cannot be made.
    Picture* stretched(const Picture& p, const std::function<const std::uint32_t*()>& source, const Key& identity,
                       int w, int h, int top, int bottom);
    // Stretches the sw by sh source into s's texture: rows top to bottom when the height is
    // kept, else the whole picture.
    bool stretchRows(Picture& s, const std::uint32_t* source, int sw, int sh, int top, int bottom);
    // The rows top to bottom of a copy to d that land on the output inside the clip; false
    // when none do.
    bool seenRows(const SDL_Rect& d, int& top, int& bottom) const;
    // Grows p's band of rows made to cover top to bottom (and a margin), fill(a, b) making
    // rows a to b; false when that fails.
    template <class Fill>
    bool fillRows(Picture& p, int top, int bottom, Fill&& fill);
    // A new w by h texture for p, blended and filtered.
    bool makeTexture(Picture& p, int w, int h);
    // Whether copying a pre-stretched picture to dst gives the pixels that a stretched copy
    // would: the software renderer stretches the whole picture and then clips, except when
    // the copy lies inside the output and a clip rectangle cuts it (the compositor always does).
    bool stretchMatchesCopy(const SDL_Rect& dst) const;
    // drawBitmap on the compositor: from the bitmap's own premultiplied pixels.
    void drawLent(Picture& p, const PixelBuffer& bitmap, const Key& key, const ColorTransform& ct, const Placed& at,
                  bool smoothing);
    // A shape's place in the cache: its scale steps, whether it is mirrored, its rotation step.
    struct ShapeStep {
        std::int64_t sx = 0, sy = 0, rot = 0;
        bool flipped = false;
        Key key(std::uint64_t content) const;
    };
    // Rasterises graphics at step into p (with its pixel copy with keepPixels).
    void rasteriseShape(Picture& p, const Graphics& graphics, const ShapeStep& step, bool keepPixels);
    // A small shape met at a new step of rotation: at its third step it is spinning, and all
    // its steps are queued to be made (see makeSpinSteps).
    void noteTurn(std::uint64_t content, const ShapeStep& step, std::size_t bytes);
    // Makes, from graphics, a few more of the queued steps of its shape at its scale (within
    // the frame's allowance), so that a spinning piece finds every step made ahead.
    void makeSpinSteps(const Graphics& graphics, std::uint64_t content, const ShapeStep& step);
    // Identical drawings (every instance of a symbol has its own Graphics) share textures:
    // the key is a digest of the commands, computed once per Graphics version.
    std::uint64_t contentKey(const Graphics& graphics);
    // Drops what was last drawn more than keepFrames frames ago, and the pictures of bitmaps
    // that are gone. With `steady`, shapes, texts and small live bitmaps stay whatever their
    // age while the caches hold no more than the steady bound.
    void sweep(std::uint64_t keepFrames, bool steady = false);
    // Drops the least recently drawn pictures until the budget is met or only this frame's
    // are left.
    void trimToBudget();
    // Drops the large stretched copies of bitmaps not drawn lately (see STRETCH_KEEP_FRAMES).
    void dropIdleStretches();
    static std::size_t footprint(const Picture& p);
    // Runs change(), which may remake p's texture and pixels, keeping stats_.bytes right.
    template <class Change>
    auto rebuild(Picture& p, Change&& change);
    void applyClip();

    SDL_Renderer* renderer_;
    const FontLibrary* fonts_;
    std::unique_ptr<PixelCompositor> compositor_;
    Cache shapes_;
    Cache texts_;
    Cache bitmaps_;
    Cache tints_;
    Cache composites_;
    Cache stretched_;
    struct Content {
        std::uint64_t digest = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::uint64_t, Content> contents_;
    // Shapes (by content and scale) met turned: the steps seen, and whether all are made.
    struct Spin {
        std::int64_t seen[2] = {INT64_MIN, INT64_MIN};
        int seenCount = 0;
        bool queued = false;
        bool complete = false;
        std::uint64_t lastUsed = 0;  // the frame of the last step met or made
    };
    std::unordered_map<Key, Spin, KeyHash> spins_;
    struct SpinToMake {
        std::uint64_t content = 0;
        ShapeStep still;  // rot unused
        std::int64_t next = 0;
        std::uint64_t lastMade = 0;  // the frame it was queued or last made a step in
    };
    std::vector<SpinToMake> spinsToMake_;
    int spinBudget_ = 0;
    std::vector<SDL_Rect> clips_;
    std::vector<std::uint32_t> scratch_;
    SDL_Surface* band_ = nullptr;  // rows of a stretch on their way to a texture; only grows
    int outW_ = 0, outH_ = 0;
    // Software renderer at a scale of 1: stretched bitmaps are stretched once.
    bool software_ = false;
    bool prestretch_ = false;
    std::uint64_t frame_ = 0;
    std::size_t budget_ = DEFAULT_CACHE_BUDGET;
    std::size_t steadyBound_ = STEADY_BOUND;
    Stats stats_;
};

}  // namespace vh
