#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/display/PixelBuffer.h"
#include "platform/display/BitmapRasterizer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"

using namespace vh;

TEST(PixelBuffer, OpaqueBitmapsKeepFullAlpha) {
    PixelBuffer opaque(4, 4, false, 0x00112233);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF112233u);
    opaque.setPixel32(1, 1, 0x10AABBCC);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFFAABBCCu);
    PixelBuffer clear(4, 4, true, 0);
    clear.setPixel32(1, 1, 0x10AABBCC);
    EXPECT_EQ(clear.getPixel32(1, 1), 0x10AABBCCu);
    EXPECT_EQ(clear.getPixel(1, 1), 0xAABBCCu);
    EXPECT_EQ(clear.getPixel32(-1, 9), 0u);  // outside reads 0, writes are ignored
    clear.setPixel32(9, 9, 1);
}

TEST(PixelBuffer, FillAndCopyAreClippedToBothBitmaps) {
    PixelBuffer src(4, 4, true, 0xFF0000FF);
    PixelBuffer dst(6, 6, true, 0);
    dst.fillRect(Rectangle(-2, -2, 4, 4), 0xFF00FF00);
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(2, 2), 0u);
    std::uint64_t before = dst.version();
    dst.copyPixels(src, Rectangle(0, 0, 4, 4), Point(4, 4));
    EXPECT_NE(dst.version(), before);
    EXPECT_EQ(dst.getPixel32(5, 5), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(3, 3), 0u);
    dst.copyPixels(dst, Rectangle(0, 0, 2, 2), Point(1, 0));  // overlapping copy within itself
    EXPECT_EQ(dst.getPixel32(2, 1), 0xFF00FF00u);
}

// Rectangles and points from game arithmetic may be huge or not numbers at all: they clip
// to nothing or to the bitmap, never to an overflow (UBSan build).
TEST(PixelBuffer, NonFiniteAndHugeAreasAreClipped) {
    const double nan = std::nan(""), inf = INFINITY;
    PixelBuffer src(4, 4, true, 0xFF0000FF);
    PixelBuffer dst(6, 6, true, 0);
    for (const Rectangle& r : {Rectangle(nan, 0, 4, 4), Rectangle(0, 0, nan, 4), Rectangle(-inf, 0, inf, 4)})
        dst.fillRect(r, 0xFF00FF00);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(dst.getPixel32(i % 6, i / 6), 0u);
    dst.fillRect(Rectangle(-1e300, -1e300, 2e300, 2e300), 0xFF00FF00);
    EXPECT_EQ(dst.getPixel32(5, 5), 0xFF00FF00u);
    dst.copyPixels(src, Rectangle(nan, 0, 4, 4), Point(0, 0));
    dst.copyPixels(src, Rectangle(0, 0, 4, 4), Point(nan, inf));
    dst.copyPixels(src, Rectangle(-3e9, -3e9, 6e9, 6e9), Point(-1e12, 0));
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF00FF00u);
    dst.copyPixels(src, Rectangle(-1e10, -1e10, 2e10, 2e10), Point(-1e10, -1e10));
    EXPECT_EQ(dst.getPixel32(3, 3), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(4, 4), 0xFF00FF00u);
}

TEST(PixelBuffer, MergeAlphaBlendsSourceOver) {
    PixelBuffer src(1, 1, true, 0x80FF0000);
    PixelBuffer dst(1, 1, true, 0xFF0000FF);
    dst.copyPixels(src, src.rect(), Point(0, 0), true);
    std::uint32_t p = dst.getPixel32(0, 0);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(double((p >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(double(p & 0xFF), 127, 1);
}

TEST(PixelBuffer, BadSizesGiveAnEmptyBitmap) {
    PixelBuffer neg(-3, 5);
    PixelBuffer huge(100000, 100000);
    EXPECT_EQ(neg.width(), 0);
    EXPECT_EQ(huge.height(), 0);
    huge.fillRect(Rectangle(0, 0, 10, 10), 1);
    PixelImage broken;
    broken.width = 3;
    broken.height = 3;  // but no pixels
    PixelBuffer fromBroken(broken);
    EXPECT_EQ(fromBroken.width(), 0);
}

TEST(PixelBuffer, CloneIsIndependentAndDisposeFrees) {
    auto a = std::make_shared<PixelBuffer>(2, 2, true, 0xFF000000);
    auto b = a->clone();
    b->setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(a->getPixel32(0, 0), 0xFF000000u);
    a->dispose();
    EXPECT_TRUE(a->disposed());
    EXPECT_EQ(a->width(), 0);
    EXPECT_EQ(b->width(), 2);
}

namespace {
struct FakeRasterizer : BitmapRasterizer {
    int calls = 0;
    Matrix last;
    void draw(PixelBuffer& target, const DisplayObject&, const Matrix& m, const ColorTransform*, bool) override {
        ++calls;
        last = m;
        target.setPixel32(0, 0, 0xFFABCDEF);
    }
};
}  // namespace

TEST(PixelBuffer, DrawGoesThroughTheInstalledRasterizer) {
    Shape s;
    s.graphics().beginFill(0);
    s.graphics().drawRect(0, 0, 2, 2);
    PixelBuffer bmp(2, 2, true, 0);
    auto previous = BitmapRasterizer::install(nullptr);
    bmp.draw(s);  // no rasteriser: pixels unchanged
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    auto fake = std::make_shared<FakeRasterizer>();
    BitmapRasterizer::install(fake);
    Matrix m(0.7, 0, 0, 0.7, 150, 120);
    bmp.draw(s, m);
    EXPECT_EQ(fake->calls, 1);
    EXPECT_EQ(fake->last, m);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFFABCDEFu);
    BitmapRasterizer::install(previous);
}

TEST(Graphics, VersionChangesWithEveryCommandAndIsUniqueAcrossInstances) {
    Graphics a, b;
    EXPECT_NE(a.version(), b.version());
    std::uint64_t v = a.version();
    a.beginFill(0xFF);
    EXPECT_NE(a.version(), v);
    v = a.version();
    a.clear();
    EXPECT_NE(a.version(), v);
    EXPECT_TRUE(a.commands().empty());
    a.drawPath({{0, 0}, {10, 0}, {10, 10}});
    ASSERT_EQ(a.commands().size(), 4u);  // moveTo, two lineTo, and the closing lineTo
    EXPECT_EQ(a.commands()[0].kind, GraphicsCommand::Kind::moveTo);
    EXPECT_FALSE(a.drawsAnything());  // no fill and no stroke: nothing is drawn
}

namespace {
// A 4 by 3 picture with distinct pixels, and a reload that makes it again and counts how often.
PixelImage numbered() {
    PixelImage img(4, 3);
    for (std::size_t i = 0; i < img.argb.size(); ++i) img.argb[i] = 0x80000000u + static_cast<std::uint32_t>(i) * 0x010203;
    return img;
}
struct Reloadable {
    std::shared_ptr<int> reloads = std::make_shared<int>(0);
    std::shared_ptr<PixelBuffer> bitmap = std::make_shared<PixelBuffer>(numbered());
    Reloadable() {
        bitmap->setReload([n = reloads] {
            ++*n;
            return numbered();
        });
    }
};
}  // namespace

// Pixels let go come back exactly as they were on every kind of read, keeping the size and the
// version; a change makes them again first and then forgets the reload (it would make the old
// pixels), so they can no longer be let go.
TEST(PixelBuffer, PixelsLetGoComeBackAsTheyWereOnEveryRead) {
    const PixelImage expected = numbered();
    const struct {
        const char* what;
        std::function<void(PixelBuffer&)> use;
        bool changes;
    } reads[] = {
        {"image", [](PixelBuffer& b) { (void)b.image(); }, false},
        {"getPixel32", [](PixelBuffer& b) { EXPECT_EQ(b.getPixel32(3, 2), numbered().at(3, 2)); }, false},
        {"clone", [&](PixelBuffer& b) { EXPECT_EQ(b.clone()->image().argb, expected.argb); }, false},
        {"copy from it", [](PixelBuffer& b) {
             PixelBuffer other(4, 3, true, 0);
             other.copyPixels(b, b.rect(), {0, 0});
             EXPECT_EQ(other.getPixel32(1, 1), numbered().at(1, 1));
         }, false},
        {"setPixel32", [](PixelBuffer& b) { b.setPixel32(0, 0, 0xFF112233); }, true},
        {"fillRect", [](PixelBuffer& b) { b.fillRect({0, 0, 1, 1}, 0xFF112233); }, true},
        {"copy within", [](PixelBuffer& b) { b.copyPixels(b, {1, 0, 1, 1}, {0, 0}); }, true},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.what);
        Reloadable r;
        const std::uint64_t version = r.bitmap->version();
        ASSERT_TRUE(r.bitmap->releasePixels());
        EXPECT_FALSE(r.bitmap->resident());
        EXPECT_EQ(r.bitmap->width(), 4);
        EXPECT_EQ(r.bitmap->height(), 3);
        EXPECT_EQ(r.bitmap->version(), version);
        read.use(*r.bitmap);
        EXPECT_TRUE(r.bitmap->resident());
        EXPECT_EQ(*r.reloads, 1);
        if (read.changes) {
            EXPECT_NE(r.bitmap->version(), version);
            EXPECT_FALSE(r.bitmap->releasePixels()) << "a changed bitmap keeps its pixels";
            EXPECT_TRUE(r.bitmap->resident());
        } else {
            EXPECT_EQ(r.bitmap->image().argb, expected.argb);
            EXPECT_EQ(r.bitmap->version(), version);
            EXPECT_TRUE(r.bitmap->releasePixels()) << "an unchanged bitmap can let them go again";
        }
    }
}

// Without a way to make them again the pixels stay; an opaque bitmap's pixels come back opaque;
// a reload that fails (or gives another size) is said on stderr and leaves a transparent
// bitmap of the same size, with a new version so that no picture of the old pixels stays.
TEST(PixelBuffer, PixelsStayWithoutAReloadAndAFailedReloadLeavesATransparentBitmap) {
    PixelBuffer plain(numbered());
    EXPECT_FALSE(plain.releasePixels());
    EXPECT_TRUE(plain.resident());

    PixelBuffer opaque(numbered(), false);
    opaque.setReload(numbered);
    ASSERT_TRUE(opaque.releasePixels());
    EXPECT_EQ(opaque.getPixel32(2, 1), numbered().at(2, 1) | 0xFF000000u);

    const std::function<PixelImage()> failing[] = {[] { return PixelImage(); }, [] { return PixelImage(3, 3); }};
    for (const auto& reload : failing) {
        PixelBuffer b(numbered());
        b.setReload(reload);
        const std::uint64_t version = b.version();
        ASSERT_TRUE(b.releasePixels());
        testing::internal::CaptureStderr();
        EXPECT_EQ(b.getPixel32(1, 1), 0u);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be made again"), std::string::npos);
        EXPECT_EQ(b.width(), 4);
        EXPECT_EQ(b.height(), 3);
        EXPECT_NE(b.version(), version);
        EXPECT_FALSE(b.releasePixels());
    }
}

// The premultiplied pixels a compositor draws from: an opaque bitmap's own pixels (no copy), a
// transparent one's copy, each colour times alpha / 255 rounded to nearest; prepared once per
// version (a change makes them again, with the change), and kept while the straight pixels are
// let go, so drawing a prepared picture reads no pixel again.
TEST(PixelBuffer, PremultipliedPixelsAreTheBitmapsOwnWhenOpaqueAndFollowEveryChange) {
    PixelImage img(4, 1);
    img.argb = {0xFF102030u, 0x80FF8001u, 0x01FFFFFFu, 0x00ABCDEFu};
    PixelBuffer transparent(img);
    EXPECT_FALSE(transparent.premultipliedReady());
    const std::uint32_t* p = transparent.premultiplied();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(transparent.premultipliedReady());
    EXPECT_FALSE(transparent.opaque());
    EXPECT_FALSE(transparent.blank());
    // 255 * 128 / 255 = 128, 128 * 128 / 255 = 64.25, 1 * 128 / 255 = 0.502, 255 * 1 / 255 = 1.
    const std::uint32_t expected[] = {0xFF102030u, 0x80804001u, 0x01010101u, 0};
    EXPECT_TRUE(std::equal(expected, expected + 4, p));
    EXPECT_NE(p, transparent.image().argb.data());

    transparent.setPixel32(3, 0, 0x40FF0000u);
    EXPECT_FALSE(transparent.premultipliedReady()) << "a change makes them again";
    EXPECT_EQ(transparent.premultiplied()[3], 0x40400000u);
    EXPECT_EQ(transparent.premultiplied()[1], expected[1]);

    PixelBuffer opaque(img, false);
    EXPECT_TRUE(opaque.opaque());
    EXPECT_EQ(opaque.premultiplied(), opaque.image().argb.data()) << "opaque pixels are their own";
    PixelBuffer blank(3, 2, true, 0);
    EXPECT_TRUE(blank.blank());
    EXPECT_EQ(PixelBuffer(0, 0).premultiplied(), nullptr);

    // Prepared, then the straight pixels let go: still ready, and the same; reading the straight
    // pixels makes them again and leaves the premultiplied ones as they were.
    Reloadable r;
    r.bitmap->preparePremultiplied();
    const std::vector<std::uint32_t> before(r.bitmap->premultiplied(), r.bitmap->premultiplied() + 12);
    ASSERT_TRUE(r.bitmap->releasePixels());
    EXPECT_TRUE(r.bitmap->premultipliedReady());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), r.bitmap->premultiplied()));
    EXPECT_EQ(*r.reloads, 0);
    EXPECT_EQ(r.bitmap->getPixel32(1, 1), numbered().at(1, 1));
    EXPECT_EQ(*r.reloads, 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), r.bitmap->premultiplied()));
    // An opaque bitmap's pixels let go are not at hand until made again.
    PixelBuffer wall(numbered(), false);
    wall.setReload(numbered);
    wall.preparePremultiplied();
    ASSERT_TRUE(wall.releasePixels());
    EXPECT_FALSE(wall.premultipliedReady());
    EXPECT_EQ(wall.premultiplied()[5], numbered().at(1, 1) | 0xFF000000u);
}
