/*
 * Renders small scenes and checks single pixels of the resulting picture, with probes placed just
 * inside and just outside the edges that matter. A test builds display objects, adds them to the
 * stage, calls shot() and reads colours with rgb(). Some tests change an object and take another
 * shot, which shows whether a cached picture was rightly reused or made again; the renderer's
 * rasterised counter tells the two apart. Colours that pass through blending or tinting are mostly
 * compared with a small tolerance, while untouched ones must match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

using namespace vh;
using namespace vh::test;

using Render = RenderFixture;

TEST_F(Render, TransformsComposeDownTheTree) {
    auto outer = make<Sprite>();
    outer->setX(100);
    outer->setY(50);
    outer->setScaleX(2);
    outer->setScaleY(3);
    auto inner = make<Sprite>();
    // The turn puts the rectangle at x -10..0, and inner's own x of 10 then shifts it to 0..10.
    // The outer scale applies last: 10 * 2 = 20 pixels wide and 20 * 3 = 60 high.
    inner->setX(10);
    inner->setRotation(90);  // (x, y) -> (-y, x)
    inner->addChild(rect(0, 0, 20, 10, 0xFF0000));
    outer->addChild(inner);
    stage->addChild(outer);
    shot();
    // The rectangle covers x in [-10, 0] and y in [0, 20] inside outer, so x 100..120 and
    // y 50..110 on the stage.
    EXPECT_EQ(rgb(110, 80), 0xFF0000u);
    EXPECT_EQ(rgb(101, 51), 0xFF0000u);
    EXPECT_EQ(rgb(119, 109), 0xFF0000u);
    EXPECT_EQ(rgb(122, 80), 0x000000u);
    EXPECT_EQ(rgb(110, 112), 0x000000u);
    EXPECT_EQ(rgb(98, 80), 0x000000u);
}

TEST_F(Render, StageIsStretchedToTheOutputInEachDirection) {
    // The new output has other proportions than the stage, so the two axes need separate factors.
    // The square at 100..200 must land on x 50..100 and y 200..400, and the probes sit 1 or 2
    // pixels either side of those edges.
    makeScreen(false, 400, 960);
    stage->addChild(rect(100, 100, 100, 100, 0x00FF00));
    shot();
    ASSERT_EQ(picture.width, 400);
    // x halves, y doubles.
    EXPECT_EQ(rgb(51, 201), 0x00FF00u);
    EXPECT_EQ(rgb(98, 398), 0x00FF00u);
    EXPECT_EQ(rgb(102, 300), 0x000000u);
    EXPECT_EQ(rgb(75, 402), 0x000000u);
}

TEST_F(Render, AlphaAndColourTransformsIncludingOffsets) {
    struct Case {
        ColorTransform ct;
        double alpha;
        std::uint32_t base;
        int r, g, b;
    };
    // The expected values follow multiply, add, clamp, then blend over black. In the second case
    // red is 192 * 0.5 = 96, or 0x60, and in the third 128 + 200 is cut to 255. In the last, blue
    // is (0 + 255) * 0.5, about 128; adding the offset after blending would leave it at 255.
    const Case cases[] = {
        // a flash: colour pushed up by offsets
        {ColorTransform(1, 1, 1, 1, 0, 100, 50), 1, 0x804020, 0x80, 0x40 + 100, 0x20 + 50},
        // multipliers and an offset together
        {ColorTransform(0.5, 1, 1, 1, 0, 0, 200), 1, 0xC00000, 0x60, 0, 200},
        // offsets saturate
        {ColorTransform(1, 1, 1, 1, 200, 0, 0), 1, 0x808080, 255, 0x80, 0x80},
        // a full tint to white
        {ColorTransform(0, 0, 0, 1, 255, 255, 255), 1, 0x123456, 255, 255, 255},
        // alpha over a black background
        {ColorTransform(), 0.5, 0xFF0000, 0x80, 0, 0},
        // alpha with an offset: the offset is applied before blending
        {ColorTransform(1, 1, 1, 1, 0, 0, 255), 0.5, 0xFF0000, 0x80, 0, 0x80},
    };
    for (const Case& c : cases) {
        clear();
        auto s = rect(10, 10, 50, 50, c.base);
        s->setColorTransform(c.ct);
        s->setAlpha(c.alpha);
        stage->addChild(s);
        shot();
        std::uint32_t px = rgb(30, 30);
        // A difference of 2 allows for rounding in the tint and blend steps.
        EXPECT_NEAR(red(px), c.r, 2) << std::hex << c.base;
        EXPECT_NEAR(green(px), c.g, 2) << std::hex << c.base;
        EXPECT_NEAR(blue(px), c.b, 2) << std::hex << c.base;
        // Offsets never colour the transparent surroundings.
        EXPECT_EQ(rgb(70, 70), 0u);
    }
}

TEST_F(Render, ColourTransformsAndAlphaMultiplyThroughContainers) {
    auto parent = make<Sprite>();
    parent->setAlpha(0.5);
    // The parent's offset has to be added after the child's multipliers. The other way round, the
    // child's zero for blue would wipe it out.
    parent->setColorTransform(ColorTransform(1, 1, 1, 1, 0, 0, 100));
    auto child = rect(0, 0, 40, 40, 0xFFFFFF);
    child->setAlpha(0.5);
    child->setColorTransform(ColorTransform(1, 0, 0, 1));
    parent->addChild(child);
    stage->addChild(parent);
    shot();
    // The child alone is red; the parent then adds blue; alpha 0.25 over black.
    std::uint32_t px = rgb(20, 20);
    // Alpha is 0.5 * 0.5 = 0.25, so red is 255 * 0.25, about 64, and blue is 100 * 0.25 = 25.
    EXPECT_NEAR(red(px), 64, 2);
    EXPECT_NEAR(green(px), 0, 2);
    EXPECT_NEAR(blue(px), 25, 2);
}

TEST_F(Render, InvisibleObjectsAndMasksAreNotDrawn) {
    auto hidden = rect(0, 0, 50, 50, 0xFF0000);
    hidden->setVisible(false);
    auto transparent = rect(100, 0, 50, 50, 0xFF0000);
    // An alpha of zero must leave no trace even though the object still counts as visible.
    transparent->setAlpha(0);
    stage->addChild(hidden);
    stage->addChild(transparent);
    shot();
    EXPECT_EQ(rgb(25, 25), 0u);
    EXPECT_EQ(rgb(125, 25), 0u);
}

TEST_F(Render, ARectangleMaskClips) {
    auto content = rect(0, 0, 200, 200, 0x0000FF);
    auto mask = rect(50, 60, 40, 30, 0xFFFFFF);
    stage->addChild(content);
    stage->addChild(mask);
    // The mask leaves x 50..90 and y 60..90 of the content. It sits above the content on the
    // stage, yet its white must not appear: the pixels inside show the content's blue.
    content->setMask(mask);
    shot();
    EXPECT_EQ(rgb(70, 75), 0x0000FFu);
    EXPECT_EQ(rgb(51, 61), 0x0000FFu);
    EXPECT_EQ(rgb(48, 75), 0u);
    EXPECT_EQ(rgb(70, 92), 0u);
    EXPECT_EQ(rgb(150, 150), 0u);
}

TEST_F(Render, AShapeMaskShowsOnlyWhereItsFillsAre) {
    auto content = make<Sprite>();
    // The content is a container, so the mask has to apply to what its children draw.
    content->addChild(rect(0, 0, 200, 200, 0x00FF00));
    auto mask = make<Shape>();
    mask->graphics().beginFill(0xFFFFFF);
    mask->graphics().drawCircle(100, 100, 50);
    mask->graphics().endFill();
    stage->addChild(content);
    stage->addChild(mask);
    content->setMask(mask);
    shot();
    EXPECT_EQ(rgb(100, 100), 0x00FF00u);
    // This pixel is 40 from the centre, within the radius of 50. The pixel at (55, 55) is 45 away
    // on both axes, about 64 in all, so clipping to the mask's box alone would wrongly show it.
    EXPECT_EQ(rgb(140, 100), 0x00FF00u);
    // Inside the circle's box but outside the circle.
    EXPECT_EQ(rgb(55, 55), 0u);
    EXPECT_EQ(rgb(145, 145), 0u);
    // Moving the mask moves the visible part (the cached picture is not reused).
    mask->setX(60);
    shot();
    // The circle's centre is now at x 160. The pixel at 70 is 90 away and vanishes, while the one
    // at 180 is 20 away and appears.
    EXPECT_EQ(rgb(70, 100), 0u);
    EXPECT_EQ(rgb(180, 100), 0x00FF00u);
}

TEST_F(Render, HitZonesAreDrawnOnlyWithShowZones) {
    auto body = rect(0, 0, 40, 40, 0xFF0000);
    auto zone = rect(100, 0, 40, 40, 0x00FF00);
    zone->setHitZone(true);
    auto holder = make<Sprite>();
    holder->addChild(rect(0, 0, 10, 10, 0x0000FF));
    holder->setX(200);
    holder->setHitZone(true);
    holder->setVisible(false);  // as the game's zones keep themselves
    stage->addChild(body);
    stage->addChild(zone);
    stage->addChild(holder);
    shot();
    EXPECT_EQ(rgb(20, 20), 0xFF0000u);
    EXPECT_EQ(rgb(120, 20), 0u);
    EXPECT_EQ(rgb(205, 5), 0u);
    // The first argument turns zone drawing on. The new screen renders the same stage, so the
    // scene is unchanged. The holder's zone appears although its visible flag is off, so the zone
    // setting has to override that flag for zones.
    makeScreen(true);
    shot();
    EXPECT_EQ(rgb(120, 20), 0x00FF00u);
    EXPECT_EQ(rgb(205, 5), 0x0000FFu);
}

TEST_F(Render, GlowLightsTheSurroundingsInItsColour) {
    auto s = rect(100, 100, 60, 60, 0x0000FF);
    s->setFilters({std::make_shared<GlowFilter>(0xFFFF00, 1, 12, 12, 2, 2)});
    stage->addChild(s);
    shot();
    // The middle of the object must keep its exact colour; the glow belongs outside the edge.
    EXPECT_EQ(rgb(130, 130), 0x0000FFu);
    // Three pixels above the top edge the glow is strong. Yellow has no blue part, so a low blue
    // shows that the light has the filter's colour and not the object's. Twenty pixels above the
    // edge is beyond its reach.
    std::uint32_t near = rgb(130, 97);
    EXPECT_GT(red(near), 60);
    EXPECT_GT(green(near), 60);
    EXPECT_LT(blue(near), 20);
    EXPECT_EQ(rgb(130, 80), 0u);
}

TEST_F(Render, AGlowingObjectMovedByWholePixelsKeepsItsPicture) {
    auto s = rect(100, 100, 40, 40, 0x0000FF);
    s->setFilters({std::make_shared<GlowFilter>(0xFFFF00, 1, 10, 10, 2, 1)});
    stage->addChild(s);
    shot();
    // The count is taken after the first shot, so the comparisons below see just the pictures made
    // later.
    const auto made = screen->renderer().stats().rasterised;
    s->setX(30);
    s->setY(-20);
    shot();
    // A move by whole pixels can reuse the filtered picture as it is. The square now covers
    // 130..170 by 80..120, so y 77 is in its glow and the old place at (110, 110) is empty.
    EXPECT_EQ(screen->renderer().stats().rasterised, made);
    EXPECT_EQ(rgb(150, 100), 0x0000FFu);
    EXPECT_GT(red(rgb(150, 77)), 60);
    EXPECT_EQ(rgb(110, 110), 0u);
    s->setAlpha(0.5);
    shot();
    // For a filtered object a new alpha does cost one new picture, unlike the move.
    EXPECT_EQ(screen->renderer().stats().rasterised, made + 1);
    EXPECT_NEAR(blue(rgb(150, 100)), 128, 3);
}

TEST_F(Render, BitmapsAreDrawnAndFollowTheirVersion) {
    auto data = std::make_shared<PixelBuffer>(4, 4, false, 0xFF00FF00);
    auto bmp = make<Bitmap>(data);
    bmp->setX(10);
    bmp->setY(20);
    bmp->setScaleX(10);
    bmp->setScaleY(10);
    stage->addChild(bmp);
    shot();
    // Each source pixel becomes a square of 10, so the bitmap covers x 10..50 and y 20..60.
    EXPECT_EQ(rgb(15, 25), 0x00FF00u);
    EXPECT_EQ(rgb(49, 59), 0x00FF00u);
    EXPECT_EQ(rgb(51, 30), 0u);
    // The pixel changes in the shared data and nothing is called on the bitmap object, so the
    // renderer has to notice the change by itself. Source pixel (0, 0) covers x 10..20; its
    // neighbour at 25 must stay green.
    data->setPixel32(0, 0, 0xFFFF0000);
    shot();
    EXPECT_EQ(rgb(15, 25), 0xFF0000u);
    EXPECT_EQ(rgb(25, 25), 0x00FF00u);
}

TEST_F(Render, AScaledBitmapKeepsItsSmoothingUnderAColourOffset) {
    // Red beside blue, stretched 40 times: smoothing blends them across the seam, and a
    // colour transform with an offset (a separately tinted texture) must not lose that.
    auto data = std::make_shared<PixelBuffer>(2, 1, false, 0xFFFF0000);
    data->setPixel32(1, 0, 0xFF0000FF);
    for (bool smooth : {true, false}) {
        for (double offset : {0.0, 20.0}) {
            clear();
            auto bmp = make<Bitmap>(data);
            bmp->setSmoothing(smooth);
            bmp->setScaleX(40);
            bmp->setScaleY(40);
            // The offset is in the green channel, which neither source pixel uses, so the green
            // found away from the seam must equal the offset exactly.
            bmp->setColorTransform(ColorTransform(1, 1, 1, 1, 0, offset, 0, 0));
            stage->addChild(bmp);
            shot();
            // The seam between the two stretched pixels is at x 40. With smoothing both colours
            // are present there; without it one of them takes the whole pixel.
            const std::uint32_t seam = rgb(40, 20);
            const bool mixed = red(seam) > 60 && blue(seam) > 60;
            EXPECT_EQ(mixed, smooth) << "offset " << offset << std::hex << " seam " << seam;
            EXPECT_EQ(green(rgb(5, 20)), int(offset));
        }
    }
}

TEST_F(Render, AShapeIsRasterisedOncePerScaleAndRotationStep) {
    auto s = rect(0, 0, 30, 30, 0xFFFFFF);
    stage->addChild(s);
    shot();
    const auto first = screen->renderer().stats().rasterised;
    for (int i = 0; i < 5; ++i) {
        s->setX(10 + i * 7);
        shot();
    }
    // Five moves by whole pixels must reuse the first picture.
    EXPECT_EQ(screen->renderer().stats().rasterised, first);
    s->setScaleX(2);
    shot();
    // A new scale needs a new picture, since stretching the old one would blur or coarsen its
    // edges.
    EXPECT_EQ(screen->renderer().stats().rasterised, first + 1);
    // The last move left x at 10 + 4 * 7 = 38, and the doubled width reaches to 98. The probe at
    // 93 lies beyond the unscaled right edge of 68.
    EXPECT_EQ(rgb(10 + 4 * 7 + 55, 15), 0xFFFFFFu);
}

TEST_F(Render, IdenticalDrawingsShareOneTexture) {
    // Builds a separate object on each call, so sharing has to come from equal drawing commands
    // and not from a shared shape.
    auto drawing = [](std::uint32_t color) {
        auto s = make<Shape>();
        s->graphics().lineStyle(2, 0x000000);
        s->graphics().beginFill(color);
        s->graphics().drawCircle(0, 0, 20);
        s->graphics().endFill();
        return s;
    };
    for (int i = 0; i < 10; ++i) {
        auto s = drawing(0x00FF00);
        s->setX(30 + i * 50);
        s->setY(100);
        stage->addChild(s);
    }
    auto odd = drawing(0xFF0000);
    odd->setY(200);
    stage->addChild(odd);
    shot();
    // Ten equal green circles count once and the red one once. Their positions differ, so position
    // must not be part of what identifies a picture.
    EXPECT_EQ(screen->renderer().stats().rasterised, 2u);
    EXPECT_EQ(rgb(30 + 9 * 50, 100), 0x00FF00u);
    EXPECT_EQ(rgb(5, 200), 0xFF0000u);
}

TEST_F(Render, AChangedTextIsDrawnAgain) {
    auto t = make<TextField>();
    TextFormat f;
    f.size = 30;
    f.color = 0xFFFFFF;
    t->setDefaultTextFormat(f);
    t->setText("一");
    stage->addChild(t);
    // Takes a new shot and counts the rows of the top left 40 by 40 pixels that hold some ink; a
    // row adds 1 however many pixels it has.
    auto inkRows = [&] {
        shot();
        int rows = 0;
        for (int y = 0; y < 40; ++y) {
            bool any = false;
            for (int x = 0; x < 40; ++x) any = any || rgb(x, y) != 0;
            rows += any;
        }
        return rows;
    };
    const int flat = inkRows();
    t->setText("王");
    const int tall = inkRows();
    EXPECT_GT(flat, 0);
    // The first character is a single horizontal stroke and the second fills the height of its
    // box, so a stale picture would give equal counts. The margin of 10 rows keeps small font
    // differences from deciding the result.
    EXPECT_GT(tall, flat + 10);
}

TEST_F(Render, AClipRectShowsItsRegionAtTheOrigin) {
    auto view = make<Sprite>();
    view->addChild(rect(0, 0, 100, 100, 0xFF0000));
    view->addChild(rect(100, 0, 100, 100, 0x0000FF));
    // The region starts at content x 50 and is shown from the view's own position, so it fills x
    // 200..300 and y 100..150. The border between the colours, at content x 100, lands on 250.
    view->setClipRect(Rectangle(50, 0, 100, 50));
    view->setX(200);
    view->setY(100);
    stage->addChild(view);
    shot();
    EXPECT_EQ(rgb(225, 125), 0xFF0000u);
    EXPECT_EQ(rgb(275, 125), 0x0000FFu);
    // Just past the right edge. The next two probes are just below and just left of the region;
    // content reaching there would mean it was shifted without being cut.
    EXPECT_EQ(rgb(305, 125), 0u);
    EXPECT_EQ(rgb(225, 155), 0u);
    EXPECT_EQ(rgb(195, 125), 0u);
}

TEST_F(Render, GlowVariantsAndBlur) {
    struct Case {
        const char* name;
        std::shared_ptr<BitmapFilter> filter;
        bool centreBlue;    // the object's own colour in its middle
        bool edgeInside;    // glow colour just inside the edge
        bool haloOutside;   // glow colour just outside
    };
    // The last two flags choose the inner and knockout forms. Inner puts the glow inside the edge
    // and leaves the outside dark; knockout keeps the outer glow but removes the object itself.
    const Case cases[] = {
        {"outer", std::make_shared<GlowFilter>(0xFFFF00, 1, 12, 12, 2, 2), true, false, true},
        {"inner", std::make_shared<GlowFilter>(0xFFFF00, 1, 12, 12, 2, 2, true), true, true, false},
        {"knockout", std::make_shared<GlowFilter>(0xFFFF00, 1, 12, 12, 2, 2, false, true), false, false, true},
    };
    for (const Case& c : cases) {
        clear();
        auto s = rect(100, 100, 60, 60, 0x0000FF);
        s->setFilters({c.filter});
        stage->addChild(s);
        shot();
        // Rows 101 and 97 lie on either side of the top edge at 100, and (130, 130) is the middle
        // of the square.
        EXPECT_EQ(rgb(130, 130) == 0x0000FFu, c.centreBlue) << c.name << std::hex << " " << rgb(130, 130);
        EXPECT_EQ(red(rgb(130, 101)) > 60, c.edgeInside) << c.name;
        EXPECT_EQ(red(rgb(130, 97)) > 60, c.haloOutside) << c.name;
    }
    clear();
    auto blurred = rect(100, 100, 60, 60, 0xFFFFFF);
    blurred->setFilters({std::make_shared<BlurFilter>(16, 16, 2)});
    stage->addChild(blurred);
    shot();
    // The middle is 30 pixels from each edge, out of the blur's reach. Near the edge white spreads
    // outwards to row 96 and is thinned inside at row 103.
    EXPECT_EQ(rgb(130, 130), 0xFFFFFFu);
    EXPECT_GT(red(rgb(130, 96)), 10);
    EXPECT_LT(red(rgb(130, 103)), 250);
}

TEST_F(Render, MasksAndFiltersWorkInBitmapDrawToo) {
    auto holder = make<Sprite>();
    auto content = rect(0, 0, 40, 40, 0x00FF00);
    auto mask = make<Shape>();
    // The mask is filled with black, yet the content shows through it in green: what counts is
    // where the mask has a fill, not its colour.
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(20, 20, 10);
    mask->graphics().endFill();
    holder->addChild(content);
    holder->addChild(mask);
    content->setMask(mask);
    PixelBuffer bmp(40, 40, true, 0);
    // Draws straight into a pixel buffer without the screen or the stage, so masking must also
    // work on this path.
    bmp.draw(*holder);
    EXPECT_EQ(bmp.getPixel32(20, 20), 0xFF00FF00u);
    EXPECT_EQ(bmp.getPixel32(3, 3), 0u);
    // 13 pixels from the centre of a circle with radius 10, so inside the content but outside the
    // mask. The buffer started out transparent and has to stay so here.
    EXPECT_EQ(bmp.getPixel32(20, 33), 0u);
}

TEST_F(Render, MirroredAndRotatedBitmapsTurnAboutTheirOrigin) {
    struct Case {
        double sx, sy;
        int insideX, insideY, outsideX, outsideY;
    };
    // A 40 by 20 bitmap at (200, 200), left half red, right half green.
    const Case cases[] = {
        {-1, 1, 170, 210, 230, 210},
        {1, -1, 230, 190, 230, 210},
        {-1, -1, 170, 190, 230, 210},
    };
    auto data = std::make_shared<PixelBuffer>(40, 20, false, 0xFF00FF00);
    data->fillRect(Rectangle(0, 0, 20, 20), 0xFFFF0000);
    for (const Case& c : cases) {
        clear();
        auto bmp = make<Bitmap>(data);
        bmp->setX(200);
        bmp->setY(200);
        bmp->setScaleX(c.sx);
        bmp->setScaleY(c.sy);
        stage->addChild(bmp);
        shot();
        EXPECT_NE(rgb(c.insideX, c.insideY), 0u) << c.sx << " " << c.sy;
        EXPECT_EQ(rgb(c.outsideX, c.outsideY), 0u) << c.sx << " " << c.sy;
        // The red half is next to the origin when mirrored in x.
        if (c.sx < 0) {
            EXPECT_EQ(rgb(195, c.insideY), 0xFF0000u) << c.sx << " " << c.sy;
        }
    }
    // A quarter turn clockwise: x runs down, y runs left.
    clear();
    auto turned = make<Bitmap>(data);
    turned->setX(200);
    turned->setY(200);
    turned->setRotation(90);
    stage->addChild(turned);
    shot();
    // The turned bitmap covers x 180..200 and y 200..240, with its red half at y 200..220. The
    // probe at (205, 210) would be red if the rotation were lost.
    EXPECT_EQ(rgb(190, 205), 0xFF0000u);
    EXPECT_EQ(rgb(190, 235), 0x00FF00u);
    EXPECT_EQ(rgb(205, 210), 0u);
    EXPECT_EQ(rgb(190, 195), 0u);
}

TEST_F(Render, ABitmapFillRepeatsTheBitmapsPixels) {
    auto data = std::make_shared<PixelBuffer>(2, 1, false, 0xFFFF0000);
    data->setPixel32(1, 0, 0xFF0000FF);
    auto s = make<Shape>();
    const Matrix stretch(10, 0, 0, 10, 0, 0);
    // The matrix makes each source pixel a square of 10, so the pattern repeats every 20 in x and
    // every 10 in y. Smoothing is off, which keeps the colours exact.
    s->graphics().beginBitmapFill(data, &stretch, true, false);
    s->graphics().drawRect(0, 0, 60, 20);
    s->graphics().endFill();
    stage->addChild(s);
    shot();
    EXPECT_EQ(rgb(5, 5), 0xFF0000u);
    EXPECT_EQ(rgb(15, 5), 0x0000FFu);
    EXPECT_EQ(rgb(25, 5), 0xFF0000u);
    // 55 falls in the sixth square, which is blue like the second, and y 15 is in the second
    // repeat downwards. The probe at 65 is past the rectangle's right edge, where the repeating
    // fill must stop.
    EXPECT_EQ(rgb(55, 15), 0x0000FFu);
    EXPECT_EQ(rgb(65, 5), 0u);
}
