/*
 * Checks what PixelBuffer::draw leaves in a bitmap: edges, blending, left-out zones and Chinese
 * text. Each test builds a small display tree that belongs to no stage, draws it and reads pixels
 * back as 0xAARRGGBB. The fixture holds an SDL context for the length of each test, and the text
 * test first asks it whether the font loaded.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/FontLibrary.h"
#include "platform/backend/SdlContext.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

using namespace vh;

namespace {

struct Draw : ::testing::Test {
    SdlContext sdl{true, ""};
};

Ref<Shape> disc(double x, double y, double r, std::uint32_t color) {
    auto s = make<Shape>();
    s->graphics().beginFill(color);
    s->graphics().drawCircle(x, y, r);
    s->graphics().endFill();
    return s;
}

}  // namespace

TEST_F(Draw, DrawsAnObjectIntoATransparentBitmapWithoutAWindow) {
    auto holder = make<Sprite>();
    auto d = disc(10, 10, 8, 0xFF0000);
    holder->addChild(d);
    // The source's own placement is ignored; its children's is kept.
    holder->setX(300);
    d->setX(5);
    PixelBuffer bmp(40, 40, true, 0);
    Matrix m;
    m.translate(2, 3);
    bmp.draw(*holder, m);
    // The centre lands at x 10 + 5 + 2 = 17 and y 10 + 3 = 13. Had the holder's 300 counted, the
    // disc would lie outside the bitmap.
    EXPECT_EQ(bmp.getPixel32(17, 13), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(1, 1), 0u);
    EXPECT_EQ(bmp.getPixel32(35, 35), 0u);
    // Partly covered edge pixels keep their colour with a partial alpha.
    int partial = 0;
    for (int x = 0; x < 40; ++x) {
        std::uint32_t p = bmp.getPixel32(x, 13);
        if (p >> 24 && p >> 24 < 255) {
            ++partial;
            // Colour is read back without alpha multiplied in: a half covered pixel is about
            // 0x80FF0000, not 0x80800000.
            EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u);
        }
    }
    EXPECT_GT(partial, 0);
}

TEST_F(Draw, BlendsOverWhatIsThereAndAppliesTheColourTransform) {
    PixelBuffer bmp(20, 20, true, 0xFF0000FF);
    auto s = make<Shape>();
    s->graphics().beginFill(0xFFFFFF, 0.5);
    s->graphics().drawRect(0, 0, 10, 20);
    s->graphics().endFill();
    // Keeps red and alpha and drops green and blue, so half-transparent white lands as
    // half-transparent red. Over opaque blue, red and blue each end near 0.5 * 255 and alpha stays
    // full.
    ColorTransform ct(1, 0, 0, 1);
    bmp.draw(*s, Matrix(), &ct);
    std::uint32_t p = bmp.getPixel32(5, 5);
    EXPECT_EQ(p >> 24, 255u);
    EXPECT_NEAR(int((p >> 16) & 255), 128, 2);
    EXPECT_NEAR(int(p & 255), 127, 2);
    EXPECT_EQ(bmp.getPixel32(15, 5), 0xFF0000FFu);
}

TEST_F(Draw, HitZonesAreLeftOut) {
    auto holder = make<Sprite>();
    auto zone = disc(10, 10, 8, 0x00FF00);
    zone->setHitZone(true);
    holder->addChild(zone);
    PixelBuffer bmp(20, 20, true, 0);
    bmp.draw(*holder);
    // This is the disc's centre, which would be solid green if the zone were drawn.
    EXPECT_EQ(bmp.getPixel32(10, 10), 0u);
}

TEST_F(Draw, ChineseTextIsDrawnWithRealGlyphs) {
    ASSERT_TRUE(sdl.fonts()->ok()) << "the CJK font is missing";
    auto glyphs = [](const char* text) {
        auto t = make<TextField>();
        TextFormat f;
        f.size = 32;
        f.color = 0xFFFFFF;
        t->setDefaultTextFormat(f);
        t->setText(text);
        auto bmp = std::make_shared<PixelBuffer>(48, 48, true, 0);
        bmp->draw(*t);
        return bmp;
    };
    auto a = glyphs("骑");
    auto b = glyphs("士");
    // A code point no font has: drawn as the font's missing-glyph box.
    auto box = glyphs("\xF3\xBF\xBF\xBD");
    // Counts pixels inked in just one of the two bitmaps, inked meaning alpha above 128. The
    // bounds come from x, so both must be the same size.
    auto diff = [](const PixelBuffer& x, const PixelBuffer& y) {
        int n = 0;
        for (int j = 0; j < x.height(); ++j)
            for (int i = 0; i < x.width(); ++i) n += (x.getPixel32(i, j) >> 24 > 128) != (y.getPixel32(i, j) >> 24 > 128);
        return n;
    };
    auto ink = [](const PixelBuffer& x) {
        int n = 0;
        for (int j = 0; j < x.height(); ++j)
            for (int i = 0; i < x.width(); ++i) n += x.getPixel32(i, j) >> 24 > 128;
        return n;
    };
    EXPECT_GT(ink(*a), 50);
    EXPECT_GT(ink(*b), 50);
    // Two characters missing from the font would come out as the same box and differ by 0. The
    // checks against box also catch the case where just one is missing.
    EXPECT_GT(diff(*a, *b), 50);
    EXPECT_GT(diff(*a, *box), 50);
    EXPECT_GT(diff(*b, *box), 50);
}
