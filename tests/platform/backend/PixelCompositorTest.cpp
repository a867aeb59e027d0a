#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/backend/PixelCompositor.h"
#include "platform/backend/PixelConvert.h"

using namespace vh;

namespace {

constexpr int SIDE = 64;
constexpr std::uint32_t GROUND = 0x204060;

// Each colour times alpha / 255 rounded to nearest, worked out in floating point (a product
// over 255 never falls on a half, so rounding is never a tie).
std::uint32_t roundedPremultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    auto ch = [a, argb](int shift) { return std::uint32_t(std::lround(((argb >> shift) & 255) * a / 255.0)) << shift; };
    return a << 24 | ch(16) | ch(8) | ch(0);
}

// A 64 by 64 target cleared to GROUND, and pictures that go with the test.
struct Compositing : ::testing::Test {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888);
    PixelCompositor compositor{surface};
    std::vector<PixelCompositor::Image*> images;

    Compositing() { compositor.clear(GROUND); }
    ~Compositing() override {
        for (auto* i : images) PixelCompositor::destroy(i);
        SDL_FreeSurface(surface);
    }
    PixelCompositor::Image& picture(int w, int h, const std::vector<std::uint32_t>& argb) {
        images.push_back(PixelCompositor::make(w, h));
        PixelCompositor::write(*images.back(), 0, 0, w, h, argb.data(), w);
        return *images.back();
    }
    PixelCompositor::Image& filled(int w, int h, std::uint32_t argb) {
        return picture(w, h, std::vector<std::uint32_t>(std::size_t(w) * h, argb));
    }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF;
    }
};

int channel(std::uint32_t c, int shift) { return int(c >> shift & 255); }

}  // namespace

// Multipliers act as SDL's colour and alpha modulation on straight colour: each channel
// scaled by its multiplier, the alpha by the alpha one, then blended over the target.
TEST_F(Compositing, MultipliedCopiesBlendAsStraightColourScaledByEachMultiplier) {
    std::vector<std::uint32_t> row;
    for (int i = 0; i < 16; ++i) row.push_back(std::uint32_t(i * 17) << 24 | std::uint32_t(0xF0 - i * 9) << 16 | 0x80 << 8 | i * 15);
    auto& strip = picture(16, 1, row);
    const PixelCompositor::Tint tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {255, 128, 0, 255},
                                           {64, 200, 255, 100}, {10, 20, 30, 0}};
    for (std::size_t t = 0; t < std::size(tints); ++t) {
        const auto tint = tints[t];
        SCOPED_TRACE(t);
        const int y = int(t) * 2;
        compositor.copy(strip, SDL_Rect{0, y, 16, 1}, false, tint);
        for (int i = 0; i < 16; ++i) {
            const double alpha = (row[i] >> 24) / 255.0 * tint.a / 255.0;
            const int shifts[] = {16, 8, 0};
            const int mult[] = {tint.r, tint.g, tint.b};
            for (int k = 0; k < 3; ++k) {
                const double expected =
                    channel(row[i], shifts[k]) * mult[k] / 255.0 * alpha + channel(GROUND, shifts[k]) * (1 - alpha);
                EXPECT_NEAR(channel(at(i, y), shifts[k]), expected, 2) << "pixel " << i << " channel " << k;
            }
        }
    }
}

// An opaque picture replaces what it covers; a picture whose every pixel is transparent (a
// sprite's invisible size fill) is known as such and draws nothing; one translucent pixel
// makes a picture neither.
TEST_F(Compositing, OpaqueAndBlankPicturesAreKnownFromTheirPixels) {
    auto& opaque = filled(8, 8, 0xFF112233);
    auto& blank = filled(8, 8, 0x00FFFFFF);
    std::vector<std::uint32_t> mixed(64, 0xFF445566);
    mixed[9] = 0x80445566;
    auto& translucent = picture(8, 8, mixed);
    EXPECT_TRUE(opaque.opaque);
    EXPECT_FALSE(opaque.blank);
    EXPECT_TRUE(blank.blank);
    EXPECT_FALSE(translucent.opaque);
    EXPECT_FALSE(translucent.blank);
    compositor.copy(opaque, SDL_Rect{4, 4, 8, 8}, false, {});
    compositor.copy(blank, SDL_Rect{4, 4, 8, 8}, false, {});
    EXPECT_EQ(at(4, 4), 0x112233u);
    EXPECT_EQ(at(11, 11), 0x112233u);
    EXPECT_EQ(at(12, 12), GROUND);
    // Rows written later keep the verdicts of every pixel written.
    std::vector<std::uint32_t> band(8, 0x00000000);
    PixelCompositor::write(opaque, 0, 3, 8, 1, band.data(), 8);
    EXPECT_FALSE(opaque.opaque);
}

// A copy lands inside the target and the clip only, wherever it is placed.
TEST_F(Compositing, CopiesAreCutByTheTargetAndTheClip) {
    auto& square = filled(20, 20, 0xFFFF0000);
    const struct {
        SDL_Rect dst, clip;
    } cases[] = {
        {{-10, -5, 20, 20}, {0, 0, SIDE, SIDE}},
        {{50, 55, 20, 20}, {0, 0, SIDE, SIDE}},
        {{10, 10, 20, 20}, {15, 12, 6, 30}},
        {{10, 10, 40, 30}, {0, 20, SIDE, 4}},  // stretched
        {{30, 30, 20, 20}, {0, 0, 5, 5}},      // clipped away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dst.x << "," << c.dst.y << " clip " << c.clip.x << "," << c.clip.y);
        compositor.setClip(nullptr);
        compositor.clear(GROUND);
        compositor.setClip(&c.clip);
        compositor.copy(square, c.dst, false, {});
        int wrong = 0;
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                const SDL_Point p{x, y};
                const bool inside = SDL_PointInRect(&p, &c.dst) && SDL_PointInRect(&p, &c.clip);
                wrong += at(x, y) != (inside ? 0xFF0000u : GROUND);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Stretched without smoothing, each pixel becomes a block; mirrored, the rows come bottom
// first; smoothed, the edges keep the picture's colour rather than fading into the target.
TEST_F(Compositing, StretchedAndMirroredCopiesSampleThePictureAsPlaced) {
    auto& four = picture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    four.smooth = false;
    compositor.copy(four, SDL_Rect{0, 0, 8, 8}, false, {});
    compositor.copy(four, SDL_Rect{10, 0, 8, 8}, true, {});
    const struct {
        int x, y;
        std::uint32_t rgb;
    } expected[] = {{0, 0, 0xFF0000}, {3, 3, 0xFF0000}, {4, 0, 0x00FF00}, {7, 7, 0xFFFFFF}, {0, 4, 0x0000FF},
                    {10, 0, 0x0000FF}, {17, 0, 0xFFFFFF}, {10, 7, 0xFF0000}, {17, 4, 0x00FF00}};
    for (const auto& e : expected) EXPECT_EQ(at(e.x, e.y), e.rgb) << e.x << "," << e.y;
    auto& plain = filled(4, 4, 0xFF80C040);
    compositor.copy(plain, SDL_Rect{20, 20, 30, 17}, false, {});
    int off = 0;
    for (int y = 20; y < 37; ++y)
        for (int x = 20; x < 50; ++x) off += at(x, y) != 0x80C040u;
    EXPECT_EQ(off, 0);
    EXPECT_EQ(at(50, 20), GROUND);
}

// A turned copy covers the turned rectangle: a quarter turn of a 20 by 4 bar about (30, 10)
// stands below that point, left of it.
TEST_F(Compositing, ATurnedCopyCoversTheTurnedRectangle) {
    auto& bar = filled(20, 4, 0xFFFFFF00);
    compositor.copy(bar, 0, 1, -1, 0, 30, 10, {});
    EXPECT_EQ(at(28, 20), 0xFFFF00u);
    EXPECT_EQ(at(27, 11), 0xFFFF00u);
    EXPECT_EQ(at(28, 28), 0xFFFF00u);
    for (auto [x, y] : {std::pair{32, 20}, {24, 20}, {28, 8}, {28, 32}, {40, 12}}) EXPECT_EQ(at(x, y), GROUND) << x << "," << y;
    // A transform that squashes the picture flat draws nothing.
    compositor.copy(bar, 0, 0, 0, 0, 5, 5, {});
    EXPECT_EQ(at(5, 5), GROUND);
}

// Rows written straight are premultiplied with each colour rounded to nearest (every alpha,
// every channel value), and an opaque row is taken as it is.
TEST_F(Compositing, WrittenRowsArePremultipliedForEveryAlpha) {
    std::vector<std::uint32_t> rows;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c : {0u, 1u, 127u, 128u, 200u, 254u, 255u}) rows.push_back(a << 24 | c << 16 | (255 - c) << 8 | (c * 7 & 255));
    const int w = 7, h = 256;
    auto& image = picture(w, h, rows);
    const std::uint32_t* data = pixman_image_get_data(image.pixels);
    const int stride = pixman_image_get_stride(image.pixels) / 4;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) wrong += data[y * stride + x] != roundedPremultiplied(rows[std::size_t(y) * w + x]);
    EXPECT_EQ(wrong, 0);
}

// A stretched copy made once (a flame's frame) and then copied at its size lands exactly as the
// picture stretched while it is copied, mirrored or not, smoothed or not; and a picture over
// pixels lent by their owner draws as one holding the same pixels, without writing to them.
TEST_F(Compositing, AStretchMadeOnceAndLentPixelsDrawAsTheCopyTheyStandFor) {
    std::vector<std::uint32_t> argb;
    for (int i = 0; i < 9 * 7; ++i)
        argb.push_back(std::uint32_t(40 + i * 3) << 24 | std::uint32_t(i * 29 & 255) << 16 | std::uint32_t(i * 7) << 8 | 0x33);
    auto& source = picture(9, 7, argb);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888);
    PixelCompositor reference{other};
    auto pixelsOf = [](SDL_Surface* s) {
        const auto* p = static_cast<const std::uint32_t*>(s->pixels);
        return std::vector<std::uint32_t>(p, p + SIDE * (s->pitch / 4));
    };
    for (const bool flip : {false, true})
        for (const bool smooth : {true, false}) {
            SCOPED_TRACE(testing::Message() << "flip " << flip << ", smooth " << smooth);
            source.smooth = smooth;
            const SDL_Rect dst{5, 3, 31, 17};
            compositor.clear(GROUND);
            reference.clear(GROUND);
            reference.copy(source, dst, flip, {});
            PixelCompositor::Image* once = PixelCompositor::stretchedCopy(source, dst.w, dst.h, flip);
            ASSERT_NE(once, nullptr);
            images.push_back(once);
            compositor.copy(*once, dst, false, {});
            EXPECT_EQ(pixelsOf(surface), pixelsOf(other));
        }

    std::vector<std::uint32_t> premultiplied;
    for (std::uint32_t p : argb) premultiplied.push_back(PixelConvert::premultiply(p));
    source.smooth = true;
    PixelCompositor::write(source, 0, 0, 9, 7, premultiplied.data(), 9, true);
    const std::vector<std::uint32_t> lent = premultiplied;
    PixelCompositor::Image* borrowed = PixelCompositor::wrap(lent.data(), 9, 7, false, false);
    ASSERT_NE(borrowed, nullptr);
    images.push_back(borrowed);
    compositor.clear(GROUND);
    reference.clear(GROUND);
    compositor.copy(*borrowed, SDL_Rect{2, 2, 20, 13}, false, {200, 255, 100, 180});
    reference.copy(source, SDL_Rect{2, 2, 20, 13}, false, {200, 255, 100, 180});
    EXPECT_EQ(pixelsOf(surface), pixelsOf(other));
    EXPECT_EQ(lent, premultiplied);
    EXPECT_EQ(PixelCompositor::wrap(nullptr, 9, 7, false, false), nullptr);
    SDL_FreeSurface(other);
}
