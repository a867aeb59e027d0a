#include "platform/backend/SdlRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/backend/Compositor.h"
#include "platform/backend/FontLibrary.h"
#include "platform/backend/PixelConvert.h"
#include "platform/backend/VectorPainter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/DisplayRenderer.h"

namespace vh {

namespace {

// A step of scale is 0.27%: a full-screen shape is at most a pixel off its exact size, and
// a still shape is drawn from one texture. Rotation steps of 2 degrees.
constexpr double SCALE_STEPS_PER_OCTAVE = 256;
constexpr std::int64_t ROTATION_STEPS = 180;
constexpr double ROTATION_STEP = 2 * M_PI / ROTATION_STEPS;
// Pictures of spinning shapes up to this size are made at every step of their turn.
constexpr std::size_t SPIN_PICTURE_BYTES = std::size_t{16} << 10;
// Steps of spinning shapes made ahead, at most, in one frame.
constexpr int SPIN_STEPS_PER_FRAME = 8;
constexpr std::uint64_t KEEP_FRAMES = 270;   // six seconds at 45 frames per second
constexpr int MAX_SIDE = 4096;
// Pictures of live bitmaps up to this size are kept whatever their age, under the steady bound.
constexpr std::size_t SMALL_BITMAP_BYTES = std::size_t{64} << 10;
// A large stretched copy of a bitmap (a side wall at the width it was given when its panel
// turned) not drawn for this long goes: a turned panel's wall gets a new width, so the old
// copy would never be drawn again, and making one again is a cheap stretch of rows in sight.
constexpr std::uint64_t STRETCH_KEEP_FRAMES = 45;
// Rows filled beyond those seen, so a picture scrolling into view is filled in bands.
constexpr int FILL_MARGIN_ROWS = 64;
constexpr double STAGE_W = Stage::STAGE_WIDTH, STAGE_H = Stage::STAGE_HEIGHT;

std::int64_t scaleStep(double s) { return std::llround(std::log2(std::abs(s)) * SCALE_STEPS_PER_OCTAVE); }
double stepScale(std::int64_t step, double sign) {
    return std::copysign(std::exp2(static_cast<double>(step) / SCALE_STEPS_PER_OCTAVE), sign);
}
std::uint64_t bits(std::int64_t v) { return static_cast<std::uint64_t>(v); }

// The whole pixels r covers, its edges clamped far outside any screen so that no value
// overflows; false when r is not finite.
bool wholePixels(const Rectangle& r, SDL_Rect& out) {
    static constexpr double FAR = 1 << 28;
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.right()) || !std::isfinite(r.bottom()))
        return false;
    const auto edge = [](double v) { return static_cast<int>(std::clamp(v, -FAR, FAR)); };
    out.x = edge(std::floor(r.x));
    out.y = edge(std::floor(r.y));
    out.w = edge(std::ceil(r.right())) - out.x;
    out.h = edge(std::ceil(r.bottom())) - out.y;
    return true;
}

// Scale and rotation of a transform without skew: m = scale(sx, sy) then rotate(rot).
struct Placement {
    double sx, sy, rot;
};
Placement decompose(const Matrix& m) {
    double sx = std::hypot(m.a, m.b);
    double rot = std::atan2(m.b, m.a);
    double sy = sx > 0 ? m.determinant() / sx : 0;
    return {sx, sy, rot};
}

bool colorModOnly(const ColorTransform& ct) {
    return ct.redOffset == 0 && ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0 &&
           ct.redMultiplier <= 1 && ct.greenMultiplier <= 1 && ct.blueMultiplier <= 1 && ct.redMultiplier >= 0 &&
           ct.greenMultiplier >= 0 && ct.blueMultiplier >= 0;
}

Uint8 to8(double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255), 0l, 255l)); }

std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t packTransform(const ColorTransform& ct, int first) {
    // Multipliers in 1/64, offsets in whole units: plenty for fades and flashes.
    const double mult[4] = {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier};
    const double off[4] = {ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset};
    std::uint64_t k = 0;
    for (int i = first; i < first + 2; ++i) {
        k = (k << 16) | (static_cast<std::uint64_t>(std::clamp(std::lround(mult[i] * 64), -32768l, 32767l)) & 0xFFFF);
        k = (k << 16) | (static_cast<std::uint64_t>(std::clamp(std::lround(off[i]), -32768l, 32767l)) & 0xFFFF);
    }
    return k;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const FontLibrary* fonts, SDL_Surface* target)
    : renderer_(renderer), fonts_(fonts) {
    clips_.reserve(16);
    SDL_RendererInfo info;
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software_ && target) {
        compositor_ = std::make_unique<PixelCompositor>(target);
        // Without it, SDL's blitters draw (said on stderr by the compositor).
        if (!compositor_->ok()) compositor_.reset();
    }
}

SdlRenderer::~SdlRenderer() {
    for (Cache* c : {&shapes_, &texts_, &bitmaps_, &tints_, &composites_, &stretched_})
        for (auto& [k, p] : *c) destroyTextures(p);
    SDL_FreeSurface(band_);
}

void SdlRenderer::destroyTextures(Picture& p) {
    release(p.texture);
    release(p.modulated);
    SDL_FreeSurface(p.view);
    p.view = nullptr;
}

void SdlRenderer::release(Texture& t) {
    if (t.sdl) SDL_DestroyTexture(t.sdl);
    PixelCompositor::destroy(t.soft);
    t = Texture();
}

bool SdlRenderer::updateTexture(Texture& t, const SDL_Rect* rect, const void* argb, int pitchBytes) {
    if (t.sdl) return SDL_UpdateTexture(t.sdl, rect, argb, pitchBytes) == 0;
    if (!t.soft) return false;
    const SDL_Rect all{0, 0, t.soft->w, t.soft->h};
    const SDL_Rect& r = rect ? *rect : all;
    PixelCompositor::write(*t.soft, r.x, r.y, r.w, r.h, static_cast<const std::uint32_t*>(argb), pitchBytes / 4);
    return true;
}

void SdlRenderer::setSmoothing(Texture& t, bool smooth) {
    if (t.sdl) SDL_SetTextureScaleMode(t.sdl, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (t.soft) t.soft->smooth = smooth;
}

bool SdlRenderer::smoothing(const Texture& t) {
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (t.sdl) SDL_GetTextureScaleMode(t.sdl, &mode);
    if (t.soft) return t.soft->smooth;
    return mode != SDL_ScaleModeNearest;
}

std::size_t SdlRenderer::footprint(const Picture& p) {
    const std::size_t side = static_cast<std::size_t>(p.w) * p.h * 4;
    // A picture over a bitmap's own pixels holds none.
    const bool lent = p.texture.soft && p.texture.soft->bits;
    return (p.texture && !lent ? side : 0) + (p.modulated ? side : 0) + p.pixels.capacity() * 4;
}

template <class Change>
auto SdlRenderer::rebuild(Picture& p, Change&& change) {
    stats_.bytes -= footprint(p);
    auto result = change();
    stats_.bytes += footprint(p);
    return result;
}

void SdlRenderer::renderStage(const DisplayObject& root, DisplayRenderer& tree, std::uint32_t background) {
    ++frame_;
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    prestretch_ = software_ && scaleX == 1 && scaleY == 1 && viewport.x == 0 && viewport.y == 0;
    clips_.clear();
    spinBudget_ = SPIN_STEPS_PER_FRAME;
    if (compositor_) {
        // What SDL still has queued for the surface lands before the frame draws over it.
        SDL_RenderFlush(renderer_);
        compositor_->setClip(nullptr);
        compositor_->clear(background);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, (background >> 16) & 255, (background >> 8) & 255, background & 255, 255);
        SDL_RenderClear(renderer_);
    }
    Matrix base(outW_ / STAGE_W, 0, 0, outH_ / STAGE_H, 0, 0);
    tree.render(root, base, *this);
    if (frame_ % KEEP_FRAMES == 0) sweep(KEEP_FRAMES, true);
    if (frame_ % STRETCH_KEEP_FRAMES == 0) dropIdleStretches();
    if (stats_.bytes > budget_) trimToBudget();
    stats_.textures =
        shapes_.size() + texts_.size() + bitmaps_.size() + tints_.size() + composites_.size() + stretched_.size();
}

Rectangle SdlRenderer::targetBounds() const {
    int w = outW_, h = outH_;
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Rectangle(0, 0, w, h);
}

bool SdlRenderer::upload(Picture& p, const std::uint32_t* argb, int w, int h, int pitchPixels, bool keepPixels) {
    release(p.modulated);
    if (p.texture && (p.w != w || p.h != h)) release(p.texture);
    p.w = w;
    p.h = h;
    if (keepPixels) {
        p.pixels.assign(static_cast<std::size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y) std::copy_n(argb + static_cast<std::size_t>(y) * pitchPixels, w, &p.pixels[y * w]);
    } else {
        p.pixels.clear();
        p.pixels.shrink_to_fit();
    }
    if (!p.texture && !makeTexture(p, w, h)) return false;
    if (keepPixels) updateTexture(p.texture, nullptr, p.pixels.data(), w * 4);
    else updateTexture(p.texture, nullptr, argb, pitchPixels * 4);
    ++stats_.rasterised;
    return true;
}

bool SdlRenderer::makeTexture(Picture& p, int w, int h) {
    p.w = w;
    p.h = h;
    if (compositor_) {
        // Smoothed, as below; made transparent.
        p.texture.soft = PixelCompositor::make(w, h);
        return p.texture.soft != nullptr;
    }
    p.texture.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!p.texture.sdl) {
        std::fprintf(stderr, "render: cannot make a %dx%d texture: %s\n", w, h, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(p.texture.sdl, SDL_BLENDMODE_BLEND);
    // Texts are stretched with the window and turned: filter them. (Shapes and
    // composites are copied unscaled; bitmaps choose by their smoothing.)
    SDL_SetTextureScaleMode(p.texture.sdl, SDL_ScaleModeLinear);
    return true;
}

bool SdlRenderer::uploadPremultiplied(Picture& p, cairo_surface_t* s, int w, int h, bool keepPixels) {
    const int stride = cairo_image_surface_get_stride(s) / 4;
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    if (compositor_ && !keepPixels) {
        // The compositor's pictures are premultiplied as cairo's are.
        release(p.modulated);
        if (p.texture && (p.w != w || p.h != h)) release(p.texture);
        p.pixels.clear();
        p.pixels.shrink_to_fit();
        if (!p.texture && !makeTexture(p, w, h)) return false;
        PixelCompositor::write(*p.texture.soft, 0, 0, w, h, data, stride, true);
        ++stats_.rasterised;
        return true;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) data[y * stride + x] = PixelConvert::unpremultiply(data[y * stride + x]);
    return upload(p, data, w, h, stride, keepPixels);
}

SdlRenderer::Key SdlRenderer::tintKey(const Key& identity, const ColorTransform& ct) {
    return {splitmix(splitmix(splitmix(identity.a) ^ identity.b) ^ identity.c), packTransform(ct, 0),
            packTransform(ct, 2)};
}

bool SdlRenderer::needsPixels(const Picture& p, const Key& identity, const ColorTransform& ct) const {
    if (!p.pixels.empty()) return false;
    if (colorModOnly(ct)) {
        const Uint8 r = to8(ct.redMultiplier), g = to8(ct.greenMultiplier), b = to8(ct.blueMultiplier);
        const Uint8 a = to8(std::clamp(ct.alphaMultiplier, 0.0, 1.0));
        // The compositor multiplies while it copies.
        return !compositor_ && (r & g & b & a) != 255 && !p.modulated;
    }
    auto tint = tints_.find(tintKey(identity, ct));
    return tint == tints_.end() || !tint->second.texture;
}

template <class Remake>
void SdlRenderer::ensurePixels(Picture& p, const Key& identity, const ColorTransform& ct, Remake&& remake) {
    if (!p.texture || !needsPixels(p, identity, ct)) return;
    rebuild(p, [&] {
        remake();
        return 0;
    });
}

SdlRenderer::Texture* SdlRenderer::tinted(Picture& p, const Key& identity, const ColorTransform& ct,
                                          const std::uint32_t* source) {
    auto [it, inserted] = tints_.try_emplace(tintKey(identity, ct));
    Picture& t = it->second;
    t.lastUsed = frame_;
    if (!inserted && t.texture) return &t.texture;
    return rebuild(t, [&]() -> Texture* {
        const std::size_t n = static_cast<std::size_t>(p.w) * p.h;
        const std::uint32_t* from = source ? source : p.pixels.data();
        if (!source && p.pixels.size() < n) return nullptr;
        scratch_.resize(n);
        for (std::size_t i = 0; i < n; ++i) scratch_[i] = from[i] >> 24 ? ct.apply(from[i]) : 0;
        return upload(t, scratch_.data(), p.w, p.h, p.w, false) ? &t.texture : nullptr;
    });
}

void SdlRenderer::copy(Picture& p, const Key& identity, const ColorTransform& ct, const Placed& at,
                       const std::uint32_t* source) {
    if (!p.texture) return;
    p.lastUsed = frame_;
    const Texture* tex = &p.texture;
    PixelCompositor::Tint tint;
    if (colorModOnly(ct)) {
        tint = {to8(ct.redMultiplier), to8(ct.greenMultiplier), to8(ct.blueMultiplier),
                to8(std::clamp(ct.alphaMultiplier, 0.0, 1.0))};
        if (!compositor_) {
            if ((tint.r & tint.g & tint.b & tint.a) != 255)
                if (const Texture* twin = modulatedTwin(p)) tex = twin;
            SDL_SetTextureColorMod(tex->sdl, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(tex->sdl, tint.a);
        }
    } else {
        Texture* made = tinted(p, identity, ct, source);
        if (!made) return;
        // A tinted copy is scaled as its source is (a bitmap's smoothing).
        setSmoothing(*made, smoothing(p.texture));
        tex = made;
        tint = {};
    }
    ++stats_.copies;
    if (compositor_) {
        if (at.angle == 0) {
            // Placed on whole pixels as SDL's software renderer places a copy: truncated.
            const SDL_Rect d{static_cast<int>(at.dst.x), static_cast<int>(at.dst.y), static_cast<int>(at.dst.w),
                             static_cast<int>(at.dst.h)};
            compositor_->copy(*tex->soft, d, at.flip == SDL_FLIP_VERTICAL, tint);
            return;
        }
        // As SDL turns a copy: mirrored inside its rectangle, then turned about `center`.
        const double rad = at.angle * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
        const bool flip = at.flip == SDL_FLIP_VERTICAL;
        const double kx = at.dst.w / tex->soft->w, ky = (flip ? -1.0 : 1.0) * at.dst.h / tex->soft->h;
        const double px = at.dst.x, py = at.dst.y + (flip ? at.dst.h : 0);
        const double cx = at.dst.x + at.center.x, cy = at.dst.y + at.center.y;
        compositor_->copy(*tex->soft, cs * kx, sn * kx, -sn * ky, cs * ky, cx + cs * (px - cx) - sn * (py - cy),
                          cy + sn * (px - cx) + cs * (py - cy), tint);
        return;
    }
    if (at.angle == 0 && at.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, tex->sdl, nullptr, &at.dst);
    else
        SDL_RenderCopyExF(renderer_, tex->sdl, nullptr, &at.dst, at.angle, &at.center, at.flip);
}

const SdlRenderer::Texture* SdlRenderer::modulatedTwin(Picture& p) {
    if (p.modulated) return &p.modulated;
    if (p.pixels.size() < static_cast<std::size_t>(p.w) * p.h || !p.texture.sdl) return nullptr;
    return rebuild(p, [&]() -> const Texture* {
        SDL_Texture* twin = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
        if (!twin) return nullptr;
        SDL_SetTextureBlendMode(twin, SDL_BLENDMODE_BLEND);
        SDL_ScaleMode mode;
        if (SDL_GetTextureScaleMode(p.texture.sdl, &mode) == 0) SDL_SetTextureScaleMode(twin, mode);
        SDL_UpdateTexture(twin, nullptr, p.pixels.data(), p.w * 4);
        ++stats_.rasterised;
        p.modulated.sdl = twin;
        return &p.modulated;
    });
}

SdlRenderer::Placed SdlRenderer::place(const Matrix& m, int w, int h, double textureScale, bool snap) {
    // SDL flips inside the destination rectangle and then rotates it about `center`; a
    // negative y scale (the only sign left once rotation is taken out) must mirror about the
    // origin instead, so the rectangle moves up by its height and turns about its bottom.
    const Placement pl = decompose(m);
    const float dw = static_cast<float>(w * pl.sx / textureScale);
    const float dh = static_cast<float>(h * std::abs(pl.sy) / textureScale);
    const bool flip = pl.sy < 0;
    const double deg = pl.rot * 180 / M_PI;
    Placed at;
    at.flip = flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (!flip && std::abs(deg) < 0.01) {
        at.dst = SDL_FRect{static_cast<float>(snap ? std::lround(m.tx) : m.tx),
                           static_cast<float>(snap ? std::lround(m.ty) : m.ty), dw, dh};
        return at;
    }
    at.angle = deg;
    at.dst = SDL_FRect{static_cast<float>(m.tx), static_cast<float>(m.ty - (flip ? dh : 0)), dw, dh};
    at.center = SDL_FPoint{0, flip ? dh : 0};
    return at;
}

std::uint64_t SdlRenderer::contentKey(const Graphics& graphics) {
    auto [it, inserted] = contents_.try_emplace(graphics.version());
    it->second.lastUsed = frame_;
    if (!inserted) return it->second.digest;
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto add = [&h](std::uint64_t v) { h = splitmix(h ^ v); };
    auto addDouble = [&add](double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        add(b);
    };
    for (const GraphicsCommand& c : graphics.commands()) {
        add(static_cast<std::uint64_t>(c.kind));
        for (double v : c.p) addDouble(v);
        add(c.color);
        addDouble(c.alpha);
        if (c.kind == GraphicsCommand::Kind::beginBitmapFill) {
            add(c.bitmap ? c.bitmap->version() : 0);
            for (double v : {c.matrix.a, c.matrix.b, c.matrix.c, c.matrix.d, c.matrix.tx, c.matrix.ty}) addDouble(v);
            add(c.repeat * 2 + c.smooth);
        }
    }
    it->second.digest = h;
    return h;
}

void SdlRenderer::rasteriseShape(Picture& p, const Graphics& graphics, const ShapeStep& step, bool keepPixels) {
    const double qsx = stepScale(step.sx, 1), qsy = stepScale(step.sy, step.flipped ? -1 : 1);
    const double rot = static_cast<double>(step.rot) * ROTATION_STEP;
    const Matrix q(qsx * std::cos(rot), qsx * std::sin(rot), -qsy * std::sin(rot), qsy * std::cos(rot), 0, 0);
    Rectangle r = q.transformRect(graphics.bounds(true));
    r.inflate(2, 2);
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int w = std::min(MAX_SIDE, static_cast<int>(std::ceil(r.right())) - x0);
    const int h = std::min(MAX_SIDE, static_cast<int>(std::ceil(r.bottom())) - y0);
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_set_device_offset(s, -x0, -y0);
    cairo_t* cr = cairo_create(s);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, q.a, q.b, q.c, q.d, 0, 0);
    cairo_set_matrix(cr, &cm);
    VectorPainter::paint(cr, graphics);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    uploadPremultiplied(p, s, w, h, keepPixels);
    cairo_surface_destroy(s);
    p.ox = x0;
    p.oy = y0;
}

SdlRenderer::Key SdlRenderer::ShapeStep::key(std::uint64_t content) const {
    return {content, (bits(sx) << 32) ^ (bits(sy) & 0xFFFFFFFF), (bits(rot) << 1) | (flipped ? 1 : 0)};
}

void SdlRenderer::drawGraphics(const Graphics& graphics, const Matrix& m, const ColorTransform& ct) {
    Placement pl = decompose(m);
    if (!(pl.sx > 1e-4) || !(std::abs(pl.sy) > 1e-4)) return;
    // Turned shapes are drawn at each step of rotation: even on the compositor, turning a
    // picture as it is copied costs ten times a plain copy per pixel, and a scene of a few
    // hundred spinning shapes would take three times as long. A half turn either way is the
    // same step.
    std::int64_t rotStep = std::llround(pl.rot / ROTATION_STEP);
    if (rotStep == -ROTATION_STEPS / 2) rotStep = ROTATION_STEPS / 2;
    const ShapeStep step{scaleStep(pl.sx), scaleStep(pl.sy), rotStep, pl.sy < 0};
    const std::uint64_t content = contentKey(graphics);
    const Key key = step.key(content);
    auto it = shapes_.find(key);
    const bool inserted = it == shapes_.end();
    if (inserted) {
        // A shape wholly out of sight (a spinning piece flown off the screen) is not made: it
        // would draw nothing, and a spinning one would have every step of its turn made ahead.
        if (compositor_) {
            Rectangle r = m.transformRect(graphics.bounds(true));
            r.inflate(2, 2);
            SDL_Rect d;
            int top = 0, bottom = 0;
            if (!wholePixels(r, d) || !seenRows(d, top, bottom)) return;
        }
        it = shapes_.try_emplace(key).first;
    }
    Picture& p = it->second;
    // Made without a pixel copy; the copy is made (by drawing the shape again) when a colour
    // transform first needs it.
    if (inserted) {
        rebuild(p, [&] {
            rasteriseShape(p, graphics, step, needsPixels(p, key, ct));
            return 0;
        });
        if (rotStep != 0) noteTurn(content, step, footprint(p));
    }
    ensurePixels(p, key, ct, [&] { rasteriseShape(p, graphics, step, true); });
    Placed at;
    at.dst = SDL_FRect{static_cast<float>(std::lround(m.tx + p.ox)), static_cast<float>(std::lround(m.ty + p.oy)),
                       static_cast<float>(p.w), static_cast<float>(p.h)};
    // Steps are made ahead only for a piece in sight: one out of sight must not spend the
    // frame's allowance of the pieces that are seen.
    if (!spinsToMake_.empty()) {
        int top = 0, bottom = 0;
        if (!compositor_ || seenRows(SDL_Rect{static_cast<int>(at.dst.x), static_cast<int>(at.dst.y), p.w, p.h}, top,
                                         bottom))
            makeSpinSteps(graphics, content, step);
    }
    copy(p, key, ct, at);
}

void SdlRenderer::noteTurn(std::uint64_t content, const ShapeStep& step, std::size_t bytes) {
    // Only small pictures: every step of a spinning piece is a few kilobytes, of a large
    // shape it would be megabytes.
    if (bytes > SPIN_PICTURE_BYTES) return;
    ShapeStep still = step;
    still.rot = 0;
    Spin& spin = spins_[still.key(content)];
    spin.lastUsed = frame_;
    if (spin.complete || spin.queued) return;
    // A shape met at a third step of rotation is spinning (one drawn at one or two fixed
    // angles is not).
    if (spin.seen[0] == step.rot || spin.seen[1] == step.rot) return;
    if (spin.seenCount < 2) {
        spin.seen[spin.seenCount++] = step.rot;
        return;
    }
    spin.queued = true;
    spinsToMake_.push_back(SpinToMake{content, still, 1 - ROTATION_STEPS / 2, frame_});
}

void SdlRenderer::makeSpinSteps(const Graphics& graphics, std::uint64_t content, const ShapeStep& step) {
    for (std::size_t i = 0; i < spinsToMake_.size() && spinBudget_ > 0; ++i) {
        SpinToMake& s = spinsToMake_[i];
        if (s.content != content || s.still.sx != step.sx || s.still.sy != step.sy || s.still.flipped != step.flipped)
            continue;
        // Every step of the shape's turn, a few a frame, so that a piece spinning into an angle
        // it has not shown yet finds its picture made.
        for (; s.next <= ROTATION_STEPS / 2 && spinBudget_ > 0; ++s.next) {
            ShapeStep at = s.still;
            at.rot = s.next;
            auto [it, inserted] = shapes_.try_emplace(at.key(content));
            if (!inserted) continue;
            --spinBudget_;
            s.lastMade = frame_;
            Picture& p = it->second;
            p.lastUsed = frame_;
            rebuild(p, [&] {
                rasteriseShape(p, graphics, at, false);
                return 0;
            });
        }
        if (s.next > ROTATION_STEPS / 2) {
            Spin& spin = spins_[s.still.key(content)];
            spin.complete = true;
            spin.queued = false;
            spin.lastUsed = frame_;
            spinsToMake_.erase(spinsToMake_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

void SdlRenderer::drawText(const TextField& text, const Matrix& m, const ColorTransform& ct) {
    if (!fonts_ || !fonts_->ok()) return;
    Placement pl = decompose(m);
    if (!(pl.sx > 1e-4) || !(std::abs(pl.sy) > 1e-4)) return;
    const std::int64_t step = scaleStep(pl.sx);
    const double scale = stepScale(step, 1);
    // Fields that would draw the same pixels share a texture, so that the hundreds of glyph
    // fields of the floating labels, one per character, are drawn once per character.
    const Key key{fonts_->fieldDigest(text, scale), bits(step), 0x7E47ull};
    auto [it, inserted] = texts_.try_emplace(key);
    Picture& p = it->second;
    // As shapes: the pixel copy only once a colour transform needs it.
    auto render = [&](bool keepPixels) {
        SDL_Surface* s = fonts_->renderField(text, scale);
        if (!s) return 0;
        SDL_LockSurface(s);
        upload(p, static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4, keepPixels);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return 0;
    };
    if (inserted) rebuild(p, [&] { return render(needsPixels(p, key, ct)); });
    ensurePixels(p, key, ct, [&] { render(true); });
    copy(p, key, ct, place(m, p.w, p.h, scale, true));
}

void SdlRenderer::drawBitmap(const PixelBuffer& bitmap, const Matrix& m, const ColorTransform& ct, bool smoothing) {
    // One texture per bitmap, uploaded again when its pixels change; the bitmap keeps the
    // pixels, so the cache keeps no copy of them.
    const Key slot{reinterpret_cast<std::uintptr_t>(&bitmap), 0xB17Aull, 0};
    auto [it, inserted] = bitmaps_.try_emplace(slot);
    Picture& p = it->second;
    if (bitmap.width() <= 0 || bitmap.height() <= 0) return;
    // The bitmap's pixels are read only where rows are still to be made (they may have been
    // let go, see below, and reading them makes them again).
    const auto source = [&bitmap] { return bitmap.image().argb.data(); };
    // New pixels drop the old texture; the texture is made when a plain copy needs it (a
    // bitmap only ever drawn stretched needs its stretched copies alone).
    if (inserted || p.signature != bitmap.version()) rebuild(p, [&] {
        destroyTextures(p);
        p.w = bitmap.width();
        p.h = bitmap.height();
        p.signature = bitmap.version();
        p.source = bitmap.lifeline();
        p.bitmap = &bitmap;
        p.released = false;
        return 0;
    });
    p.lastUsed = frame_;
    const Key key{slot.a, slot.b, p.signature};
    const Placement pl = decompose(m);
    const bool unscaled = std::abs(pl.sx - 1) < 1e-6 && std::abs(pl.sy - 1) < 1e-6;
    const Placed at = place(m, p.w, p.h, 1, unscaled);
    if (compositor_) {
        drawLent(p, bitmap, key, ct, at, smoothing);
        return;
    }
    if (!unscaled && smoothing && prestretch_ && at.angle == 0 && at.flip == SDL_FLIP_NONE && colorModOnly(ct)) {
        // The software renderer truncates a copy's place and size to whole pixels.
        const SDL_Rect dst{static_cast<int>(at.dst.x), static_cast<int>(at.dst.y), static_cast<int>(at.dst.w),
                           static_cast<int>(at.dst.h)};
        if (dst.w > 0 && dst.h > 0 && (dst.w != p.w || dst.h != p.h) && stretchMatchesCopy(dst)) {
            // A copy that lands wholly outside what is seen draws nothing (a tower section
            // placed above the view); of one that is seen, only its rows on the output need
            // to be stretched yet.
            int top = 0, bottom = 0;
            if (!seenRows(dst, top, bottom)) return;
            if (Picture* s = stretched(p, source, key, dst.w, dst.h, top, bottom)) {
                Placed whole = at;
                whole.dst.w = static_cast<float>(dst.w);
                whole.dst.h = static_cast<float>(dst.h);
                copy(*s, key, ct, whole);
                return;
            }
        }
    }
    // An unturned copy at the picture's size (a back wall scrolling into view) needs only
    // its rows on the output uploaded yet; any other copy, the whole picture.
    const bool plain = unscaled && at.angle == 0 && at.flip == SDL_FLIP_NONE;
    int top = 0, bottom = p.h;
    if (plain && !seenRows(SDL_Rect{static_cast<int>(at.dst.x), static_cast<int>(at.dst.y), p.w, p.h}, top, bottom))
        return;
    if (!plain) top = 0, bottom = p.h;
    if (!p.texture) rebuild(p, [&] {
        p.filledTop = p.filledBottom = 0;
        return makeTexture(p, p.w, p.h) && (++stats_.rasterised, true);
    });
    if (!p.texture) return;
    const bool filled = fillRows(p, top, bottom, [&](int a, int b) {
        const SDL_Rect band{0, a, p.w, b - a};
        return updateTexture(p.texture, &band, source() + static_cast<std::size_t>(a) * p.w, p.w * 4);
    });
    if (!filled) {
        std::fprintf(stderr, "render: cannot upload a %dx%d picture: %s\n", p.w, p.h, SDL_GetError());
        return;
    }
    // Once the texture holds the whole of a large picture that can be made again, the bitmap
    // lets its own pixels go: the texture is then the picture's one copy, and is kept while
    // the bitmap lives (see sweep). Only once per version, so a bitmap whose pixels are read
    // again keeps them.
    if (!p.released && p.filledTop == 0 && p.filledBottom == p.h && footprint(p) > SMALL_BITMAP_BYTES) {
        p.released = true;
        bitmap.releasePixels();
    }
    setSmoothing(p.texture, smoothing);
    copy(p, key, ct, at, colorModOnly(ct) ? nullptr : source());
}

void SdlRenderer::drawLent(Picture& p, const PixelBuffer& bitmap, const Key& key, const ColorTransform& ct,
                           const Placed& at, bool smoothing) {
    // The compositor reads the bitmap's own premultiplied pixels (its straight pixels when it
    // is opaque, a copy the bitmap keeps otherwise), and stretches and turns them as it copies:
    // the renderer holds no copy of a bitmap, at its size or stretched, and a bitmap whose
    // pixels were prepared when it was loaded is drawn without a pixel converted. Only a
    // bitmap not prepared yet counts as a picture made.
    // An unturned copy wholly out of sight (a tower section placed above the view) draws
    // nothing, and prepares nothing.
    int top = 0, bottom = 0;
    if (at.angle == 0 && !seenRows(SDL_Rect{static_cast<int>(at.dst.x), static_cast<int>(at.dst.y),
                                            static_cast<int>(at.dst.w), static_cast<int>(at.dst.h)},
                                   top, bottom))
        return;
    const bool ready = bitmap.premultipliedReady();
    const std::uint32_t* pixels = bitmap.premultiplied();
    if (!pixels) return;
    // A large transparent bitmap that can make its pixels again is then held once, by its
    // premultiplied pixels: its straight ones go (once per version, so a bitmap whose pixels
    // are read again keeps them).
    if (!p.released && !bitmap.opaque() && static_cast<std::size_t>(p.w) * p.h * 4 > SMALL_BITMAP_BYTES) {
        p.released = true;
        bitmap.releasePixels();
    }
    if (!p.texture.soft || p.texture.soft->bits != pixels) {
        rebuild(p, [&] {
            release(p.texture);
            p.texture.soft = PixelCompositor::wrap(pixels, p.w, p.h, bitmap.opaque(), bitmap.blank());
            return 0;
        });
        if (!p.texture) return;
    }
    if (!ready) ++stats_.rasterised;
    setSmoothing(p.texture, smoothing);
    // A small picture drawn stretched (a flame's frame) keeps its stretch made once, by the
    // compositor's own stretch: a frame then copies it unscaled. A large one (a side wall,
    // which gets a new width whenever its panel turns) is stretched as it is copied.
    if (at.angle == 0 && colorModOnly(ct) && footprint(p) <= SMALL_BITMAP_BYTES &&
        static_cast<std::size_t>(p.w) * p.h * 4 <= SMALL_BITMAP_BYTES) {
        const SDL_Rect d{static_cast<int>(at.dst.x), static_cast<int>(at.dst.y), static_cast<int>(at.dst.w),
                         static_cast<int>(at.dst.h)};
        const bool flipV = at.flip == SDL_FLIP_VERTICAL;
        if (d.w > 0 && d.h > 0 && (d.w != p.w || d.h != p.h || flipV) && d.w <= MAX_SIDE && d.h <= MAX_SIDE) {
            const Key skey{splitmix(splitmix(splitmix(key.a) ^ key.b) ^ key.c),
                           static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.w)) << 32 |
                               static_cast<std::uint32_t>(d.h),
                           0x57E7C4ull << 2 | (flipV ? 1 : 0) << 1 | (smoothing ? 1 : 0)};
            auto [it, inserted] = stretched_.try_emplace(skey);
            Picture& st = it->second;
            if (inserted) rebuild(st, [&] {
                st.source = p.source;
                st.stretchOf = &bitmap;
                st.stretchedVersion = p.signature;
                st.w = d.w;
                st.h = d.h;
                st.texture.soft = PixelCompositor::stretchedCopy(*p.texture.soft, d.w, d.h, flipV);
                return st.texture && (++stats_.rasterised, true);
            });
            if (st.texture) {
                Placed whole = at;
                whole.flip = SDL_FLIP_NONE;
                whole.dst.w = static_cast<float>(d.w);
                whole.dst.h = static_cast<float>(d.h);
                copy(st, skey, ct, whole);
                return;
            }
        }
    }
    // A colour offset is made from the straight pixels (a tinted picture of its own).
    copy(p, key, ct, at, colorModOnly(ct) ? nullptr : bitmap.image().argb.data());
}

bool SdlRenderer::stretchMatchesCopy(const SDL_Rect& d) const {
    // The compositor places a copy whole and then clips it.
    if (compositor_) return true;
    if (d.x < 0 || d.y < 0 || d.x + d.w > outW_ || d.y + d.h > outH_) return true;
    if (clips_.empty()) return true;
    const SDL_Rect& c = clips_.back();
    return d.x >= c.x && d.y >= c.y && d.x + d.w <= c.x + c.w && d.y + d.h <= c.y + c.h;
}

template <class Fill>
bool SdlRenderer::fillRows(Picture& p, int top, int bottom, Fill&& fill) {
    // The rows filled so far are one band; it grows to cover the rows seen, with a margin so
    // that a picture scrolling into view is filled a few dozen rows at a time.
    if (top >= p.filledTop && bottom <= p.filledBottom) return true;
    const bool empty = p.filledTop >= p.filledBottom;
    const int from = std::max(0, std::min(top - FILL_MARGIN_ROWS, empty ? p.h : p.filledTop));
    const int to = std::min(p.h, std::max(bottom + FILL_MARGIN_ROWS, empty ? 0 : p.filledBottom));
    const auto part = [&](int a, int b) { return a >= b || fill(a, b); };
    if (!(empty ? part(from, to) : part(from, p.filledTop) && part(p.filledBottom, to))) return false;
    p.filledTop = from;
    p.filledBottom = to;
    return true;
}

bool SdlRenderer::seenRows(const SDL_Rect& d, int& top, int& bottom) const {
    SDL_Rect seen{0, 0, outW_, outH_};
    if (!clips_.empty() && !SDL_IntersectRect(&seen, &clips_.back(), &seen)) return false;
    // A pixel of margin: the copy's place is truncated from fractions.
    const SDL_Rect wider{d.x - 1, d.y - 1, d.w + 2, d.h + 2};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&wider, &seen, &shown)) return false;
    top = std::max(0, shown.y - d.y);
    bottom = std::min(d.h, shown.y + shown.h - d.y);
    return top < bottom;
}

bool SdlRenderer::stretchRows(Picture& s, const std::uint32_t* source, int sw, int sh, int top, int bottom) {
    // With the height kept, each row of the stretch is its source row stretched alone, so a
    // band of rows is stretched as the whole picture would be; otherwise the whole picture.
    const bool banded = sh == s.h;
    if (!banded) top = 0, bottom = s.h;
    const int rows = bottom - top;
    // The source's view and the band are made once (a frame that fills a band allocates
    // nothing); the view is pointed at the bitmap's pixels of this version each time.
    if (!s.view)
        s.view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(source), sw, sh, 32, sw * 4,
                                                    SDL_PIXELFORMAT_ARGB8888);
    else
        s.view->pixels = const_cast<std::uint32_t*>(source);
    if (!band_ || band_->w < s.w || band_->h < rows) {
        const int w = std::max(s.w, band_ ? band_->w : 0), h = std::max(rows, band_ ? band_->h : 0);
        SDL_FreeSurface(band_);
        band_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    // What the software renderer does for a smoothed, stretched, blended copy: the whole
    // picture stretched into a surface of the copy's size, then blitted with the copy's
    // colour and alpha.
    SDL_Rect from{0, top, sw, rows};
    SDL_Rect to{0, 0, s.w, rows};
    bool done = s.view && band_ && SDL_SoftStretchLinear(s.view, banded ? &from : nullptr, band_, &to) == 0;
    if (done) {
        SDL_LockSurface(band_);
        const SDL_Rect band{0, top, s.w, rows};
        done = updateTexture(s.texture, &band, band_->pixels, band_->pitch);
        SDL_UnlockSurface(band_);
    }
    if (!done)
        std::fprintf(stderr, "render: cannot stretch a %dx%d picture to %dx%d: %s\n", sw, sh, s.w, s.h, SDL_GetError());
    return done;
}

SdlRenderer::Picture* SdlRenderer::stretched(const Picture& p, const std::function<const std::uint32_t*()>& source,
                                             const Key& identity, int w, int h, int top, int bottom) {
    const Key key{splitmix(splitmix(splitmix(identity.a) ^ identity.b) ^ identity.c),
                  static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)) << 32 | static_cast<std::uint32_t>(h),
                  0x57E7C4ull};
    auto [it, inserted] = stretched_.try_emplace(key);
    Picture& s = it->second;
    if (inserted) {
        s.source = p.source;
        s.stretchOf = p.bitmap;
        s.stretchedVersion = p.signature;
        rebuild(s, [&] { return makeTexture(s, w, h); });
        if (!s.texture) return nullptr;
        ++stats_.rasterised;
    }
    if (!s.texture || s.failed) return nullptr;
    // A picture whose height changes is stretched whole at once.
    if (p.h != h) top = 0, bottom = h;
    if (!fillRows(s, top, bottom, [&](int a, int b) { return stretchRows(s, source(), p.w, p.h, a, b); })) {
        s.failed = true;
        return nullptr;
    }
    s.lastUsed = frame_;
    return &s;
}

void SdlRenderer::applyClip() {
    if (compositor_)
        compositor_->setClip(clips_.empty() ? nullptr : &clips_.back());
    else if (clips_.empty())
        SDL_RenderSetClipRect(renderer_, nullptr);
    else
        SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void SdlRenderer::pushClipRect(const Rectangle& r) {
    SDL_Rect c{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), 0, 0};
    c.w = std::max(0, static_cast<int>(std::ceil(r.right())) - c.x);
    c.h = std::max(0, static_cast<int>(std::ceil(r.bottom())) - c.y);
    if (!clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clips_.back(), &c, &both)) both = SDL_Rect{c.x, c.y, 0, 0};
        c = both;
    }
    clips_.push_back(c);
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::drawComposite(const CompositeRequest& q, DisplayRenderer& tree) {
    const Key key{reinterpret_cast<std::uintptr_t>(q.object), 0xC0A1ull, 0};
    auto [it, inserted] = composites_.try_emplace(key);
    Picture& p = it->second;
    const int x = static_cast<int>(q.deviceBounds.x), y = static_cast<int>(q.deviceBounds.y);
    const int w = static_cast<int>(q.deviceBounds.width), h = static_cast<int>(q.deviceBounds.height);
    if (inserted || p.signature != q.signature || p.w != w || p.h != h) {
        const bool made = rebuild(p, [&] {
            cairo_surface_t* s = Compositor::compose(q, tree, fonts_);
            if (!s) return false;
            // A composite changes often: its tinted copies would only pile up.
            uploadPremultiplied(p, s, w, h, false);
            cairo_surface_destroy(s);
            p.signature = q.signature;
            return true;
        });
        if (!made) return;
    }
    Placed at;
    at.dst = SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    copy(p, key, ColorTransform(), at);
}

void SdlRenderer::sweep(std::uint64_t keepFrames, bool steady) {
    // A queued spin whose shape is no longer drawn is given up, and what is known of turned
    // shapes not met lately is forgotten (met again, they are found spinning again).
    std::erase_if(spinsToMake_, [&](const SpinToMake& s) {
        if (s.lastMade + keepFrames >= frame_) return false;
        spins_[s.still.key(s.content)].queued = false;
        return true;
    });
    std::erase_if(spins_, [&](const auto& entry) {
        return !entry.second.queued && entry.second.lastUsed + keepFrames < frame_;
    });
    for (auto it = contents_.begin(); it != contents_.end();)
        it = it->second.lastUsed + keepFrames < frame_ ? contents_.erase(it) : std::next(it);
    const bool keepShapes = steady && stats_.bytes <= steadyBound_;
    for (Cache* c : {&shapes_, &texts_, &bitmaps_, &tints_, &composites_, &stretched_}) {
        const bool ofBitmaps = c == &bitmaps_ || c == &stretched_;
        if (keepShapes && (c == &shapes_ || c == &texts_)) continue;
        for (auto it = c->begin(); it != c->end();) {
            const bool old = it->second.lastUsed + keepFrames < frame_;
            const bool gone = ofBitmaps && it->second.source.expired();
            // A small live bitmap (an animation's frame: the lava's flames) stays made. A large
            // one goes: it comes back a band of rows at a time as it scrolls into view.
            const bool small = footprint(it->second) <= SMALL_BITMAP_BYTES;
            // The one copy of a live bitmap's pixels (they were let go) stays whatever its
            // age: dropping it would mean making the pixels again. Only the budget drops it.
            const bool onlyCopy = steady && !gone && it->second.bitmap && !it->second.bitmap->resident();
            // A picture over a live bitmap's own pixels costs no pixels: it stays.
            const bool lent = !gone && it->second.texture.soft && it->second.texture.soft->bits;
            if (lent) {
                ++it;
                continue;
            }
            // A stretch of a bitmap's pixels before its latest change is never drawn again.
            const bool stale = c == &stretched_ && !gone && it->second.stretchOf &&
                               it->second.stretchOf->version() != it->second.stretchedVersion;
            if (gone || stale || (old && !onlyCopy && !(keepShapes && ofBitmaps && small))) {
                stats_.bytes -= footprint(it->second);
                destroyTextures(it->second);
                it = c->erase(it);
            } else {
                ++it;
            }
        }
    }
}

void SdlRenderer::dropIdleStretches() {
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        Picture& s = it->second;
        if (s.lastUsed + STRETCH_KEEP_FRAMES < frame_ && footprint(s) > SMALL_BITMAP_BYTES) {
            stats_.bytes -= footprint(s);
            destroyTextures(s);
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::trimToBudget() {
    // Halving the age kept is a handful of passes over the caches, and allocates nothing.
    for (std::uint64_t keep = KEEP_FRAMES / 2; stats_.bytes > budget_; keep /= 2) {
        sweep(keep);
        if (keep == 0) break;
    }
}

}  // namespace vh
