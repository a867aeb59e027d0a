#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "RenderFixture.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

using namespace vh;
using namespace vh::test;

namespace {

// A 200 by 200 square: about 160 kB of texture and as much of pixel copy at scale 1.
struct TextureCache : RenderFixture {
    Ref<Shape> square = rect(0, 0, 200, 200, 0x3070B0);
    const SdlRenderer::Stats& stats() { return screen->renderer().stats(); }
    void draw() { screen->render(*stage); }
};

}  // namespace

TEST_F(TextureCache, AShapeThatKeepsChangingScaleStaysWithinTheBudget) {
    constexpr std::size_t budget = 2 << 20;
    screen->renderer().setCacheBudget(budget);
    stage->addChild(square);
    std::size_t most = 0;
    for (int i = 0; i < 120; ++i) {
        square->setScaleX(1 + i * 0.01);
        square->setScaleY(1 + i * 0.01);
        draw();
        most = std::max(most, stats().bytes);
    }
    // Every frame made a new texture; only the budget's worth stayed.
    EXPECT_EQ(stats().rasterised, 120u);
    EXPECT_LE(most, budget);
    EXPECT_LT(stats().textures, 12u);
    // What this frame drew is kept: the last scale is not made again.
    draw();
    EXPECT_EQ(stats().rasterised, 120u);
    shot();
    EXPECT_EQ(rgb(150, 150), 0x3070B0u);
}

TEST_F(TextureCache, WithinTheBudgetAStillSceneIsNeverMadeAgain) {
    stage->addChild(square);
    auto flash = rect(300, 0, 50, 50, 0x808080);
    flash->setColorTransform(ColorTransform(1, 1, 1, 1, 60, 60, 60, 0));
    stage->addChild(flash);
    auto text = make<TextField>();
    text->setText("骑士");
    text->setX(400);
    stage->addChild(text);
    for (int i = 0; i < 700; ++i) draw();
    // The square, the flash's drawing and its brightened copy, the text.
    EXPECT_EQ(stats().rasterised, 4u);
    EXPECT_EQ(stats().textures, 4u);
    EXPECT_GT(stats().bytes, 200u * 200 * 4);
}

TEST_F(TextureCache, TexturesNoLongerDrawnAreDroppedAndTheirBytesWithThem) {
    // Past the steady bound (here from the first byte), what is no longer drawn goes.
    screen->renderer().setSteadyBound(0);
    stage->addChild(square);
    auto text = make<TextField>();
    text->setText("塔");
    stage->addChild(text);
    draw();
    ASSERT_EQ(stats().textures, 2u);
    ASSERT_GT(stats().bytes, 0u);
    clear();
    // Kept for a few seconds of frames, then dropped.
    for (int i = 0; i < 100; ++i) draw();
    EXPECT_EQ(stats().textures, 2u);
    for (int i = 0; i < 500; ++i) draw();
    EXPECT_EQ(stats().textures, 0u);
    EXPECT_EQ(stats().bytes, 0u);
}

namespace {

// A picture with soft edges and every shade of alpha, so that any difference in how it is
// stretched or blended shows.
std::shared_ptr<PixelBuffer> gradient(int w, int h) {
    auto b = std::make_shared<PixelBuffer>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = (x * 255 / (w - 1) + y * 40) % 256;
            b->setPixel32(x, y, a << 24 | (x * 37 & 255) << 16 | (y * 53 & 255) << 8 | ((x ^ y) * 11 & 255));
        }
    return b;
}

// The largest difference of a colour channel between two pictures of one size: the screen
// composites in premultiplied colour, so its blending may round a unit or two away from SDL's.
int worstChannelDifference(const PixelImage& a, const PixelImage& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.argb.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(int(a.argb[i] >> shift & 255) - int(b.argb[i] >> shift & 255)));
    return worst;
}

// How far a stretched copy's channels may lie from plainCopy's: both interpolate with weights
// of 7 bits, but round the two directions' sums apart.
constexpr int STRETCH_ROUNDING = 3;

struct StretchCase {
    const char* what;
    double x, y, scaleX, scaleY, alpha;
    // A clip rectangle of the bitmap's parent, in stage units (none when w is 0).
    SDL_Rect clip;
};

// The pixels of one plain SDL copy of `picture` over black, stretched to (x, y, w, h) with
// smoothing, on a software renderer of its own, then cut by the clip rectangle: a clipped copy
// shows the part of the whole stretched picture inside the clip (SDL's own clipped stretch
// would sample the picture from the clip's corner). The screen filters premultiplied colour
// (a transparent pixel's hidden colour does not bleed into its neighbours), so the copy
// stretches the premultiplied pixels, which over black are the picture's look, and scales
// them by the alpha; SDL's stretch samples as pixman's does.
PixelImage plainCopy(const PixelBuffer& picture, const StretchCase& c) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    PixelImage img = picture.image();
    for (std::uint32_t& p : img.argb) {
        const std::uint32_t a = p >> 24;
        auto ch = [&](int shift) { return static_cast<std::uint32_t>(std::lround((p >> shift & 255) * a / 255.0)); };
        p = a << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
    }
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    SDL_UpdateTexture(t, nullptr, img.argb.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const auto alpha = static_cast<Uint8>(std::lround(c.alpha * 255));
    SDL_SetTextureColorMod(t, alpha, alpha, alpha);
    const SDL_FRect dst{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(img.width * c.scaleX),
                        static_cast<float>(img.height * c.scaleY)};
    SDL_RenderCopyF(r, t, nullptr, &dst);
    SDL_RenderPresent(r);
    PixelImage out(800, 480);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), 800 * 4);
    if (c.clip.w > 0)
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) {
                const SDL_Point at{x, y};
                if (!SDL_PointInRect(&at, &c.clip)) out.argb[std::size_t(y) * 800 + x] = 0xFF000000;
            }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace

TEST_F(TextureCache, AStretchedBitmapIsStretchedOnceAndLooksAsAStretchedCopy) {
    const StretchCase cases[] = {
        {"enlarged inside", 100.4, 50.7, 1.7, 1.3, 1, {}},
        {"shrunk, half transparent", 10.2, 20.9, 0.6, 0.45, 0.5, {}},
        {"across the left and bottom edges", -30.5, 400.2, 2.2, 1.5, 1, {}},
        {"across the right edge", 700.6, 10.1, 3, 2.5, 0.8, {}},
        {"cut by a clip rectangle", 200.3, 100.6, 1.5, 1.5, 1, {230, 120, 40, 30}},
        {"inside a clip rectangle", 200.3, 100.6, 1.5, 1.5, 1, {150, 50, 300, 300}},
    };
    auto source = gradient(64, 48);
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        auto holder = make<Sprite>();
        auto bitmap = make<Bitmap>(source, PixelRounding::never, true);
        bitmap->setScaleX(c.scaleX);
        bitmap->setScaleY(c.scaleY);
        bitmap->setAlpha(c.alpha);
        if (c.clip.w > 0) {
            holder->setX(c.clip.x);
            holder->setY(c.clip.y);
            holder->setClipRect(Rectangle(0, 0, c.clip.w, c.clip.h));
            bitmap->setX(c.x - c.clip.x);
            bitmap->setY(c.y - c.clip.y);
        } else {
            bitmap->setX(c.x);
            bitmap->setY(c.y);
        }
        holder->addChild(bitmap);
        stage->addChild(holder);
        shot();
        const PixelImage expected = plainCopy(*source, c);
        EXPECT_LE(worstChannelDifference(picture, expected), STRETCH_ROUNDING);
        // Drawn again, the stretched picture is reused.
        const auto made = stats().rasterised;
        draw();
        EXPECT_EQ(stats().rasterised, made);
    }
}

TEST_F(TextureCache, FieldsShowingTheSameTextShareOneTexture) {
    TextFormat format;
    format.size = 20;
    format.color = 0xFFE080;
    auto field = [&](const std::string& text, double x, double y) {
        auto t = make<TextField>();
        t->setDefaultTextFormat(format);
        t->setAutoSize(TextFieldAutoSize::left);
        t->setText(text);
        t->setX(x);
        t->setY(y);
        stage->addChild(t);
        return t;
    };
    auto first = field("+25", 10, 10);
    for (int i = 1; i < 30; ++i) field("+25", 10 + (i % 6) * 120, 10 + (i / 6) * 60);
    draw();
    EXPECT_EQ(stats().rasterised, 1u);
    // A label made later, as floating labels are, finds the texture made.
    field("+25", 400, 400);
    draw();
    EXPECT_EQ(stats().rasterised, 1u);
    shot();
    // The first field and the last one show the same pixels.
    int inked = 0, differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            inked += rgb(10 + x, 10 + y) != 0;
            differing += rgb(10 + x, 10 + y) != rgb(400 + x, 400 + y);
        }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(differing, 0);
    // Another text, or the same text in another colour, is a picture of its own; a field
    // that changes its text shows the new one.
    first->setText("+50");
    auto inRed = field("+25", 600, 400);
    TextFormat other = format;
    other.color = 0xFF0000;
    inRed->setDefaultTextFormat(other);
    shot();
    EXPECT_EQ(stats().rasterised, 3u);
    differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) differing += rgb(10 + x, 10 + y) != rgb(400 + x, 400 + y);
    EXPECT_GT(differing, 0);
    int redInk = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) redInk += red(picture.at(600 + x, 400 + y)) > 100 && green(picture.at(600 + x, 400 + y)) < 50;
    EXPECT_GT(redInk, 20);
}

// Under the steady bound a shape, a text and a small bitmap not drawn for many seconds stay
// made, so a warm scene that shows them again makes nothing; a large bitmap, drawn from its own
// pixels, holds nothing and stays while it lives; the pictures of a bitmap that no longer
// exists go with it.
TEST_F(TextureCache, UnderTheSteadyBoundPicturesComeBackWithoutBeingMadeAgain) {
    auto text = make<TextField>();
    text->setText("塔");
    auto flame = std::make_shared<PixelBuffer>(32, 32, true, 0xFFFF8000);
    auto wall = std::make_shared<PixelBuffer>(300, 300, true, 0xFF406080);
    auto passing = std::make_shared<PixelBuffer>(16, 16, true, 0xFF00FF00);
    auto showAll = [&] {
        stage->addChild(square);
        stage->addChild(text);
        stage->addChild(make<Bitmap>(flame));
        stage->addChild(make<Bitmap>(wall));
    };
    showAll();
    stage->addChild(make<Bitmap>(passing));
    draw();
    const std::uint64_t made = stats().rasterised;
    ASSERT_EQ(stats().textures, 5u);
    clear();
    passing.reset();
    for (int i = 0; i < 600; ++i) draw();
    // The square, the text, the flame and the wall (drawn from its own pixels, it holds none);
    // the passing bitmap is gone.
    EXPECT_EQ(stats().textures, 4u);
    showAll();
    draw();
    EXPECT_EQ(stats().rasterised, made) << "nothing is made again";
    shot();
    EXPECT_EQ(rgb(150, 150), 0x406080u);
}

// A tall picture stretched in width only (a side wall) or drawn at its size (a back wall)
// scrolls into view from above, jumps and leaves at the bottom: every frame shows what one
// copy would, stretched as it is copied, from one premultiplied picture made when it first
// comes into sight; a copy wholly out of sight makes nothing. A picture stretched in height
// too looks the same.
TEST_F(TextureCache, AWallScrollingIntoViewLooksAsOneCopyInEveryFrame) {
    const double places[] = {-700, -600.5, -450.3, -300.7, -200.2, -40.9, 120.6, 330.1, 470.4};
    const struct {
        double scaleX, scaleY;
    } scales[] = {{1.7, 1}, {1.7, 1.3}, {1, 1}};
    for (const auto [scaleX, scaleY] : scales) {
        SCOPED_TRACE(testing::Message() << scaleX << " by " << scaleY);
        // Copies at the picture's size are placed on whole pixels.
        const bool unscaled = scaleX == 1 && scaleY == 1;
        const double x = unscaled ? 30 : 30.3;
        clear();
        const auto before = stats().rasterised;
        auto source = gradient(40, 600);
        auto wall = make<Bitmap>(source, PixelRounding::never, true);
        wall->setScaleX(scaleX);
        wall->setScaleY(scaleY);
        wall->setX(x);
        stage->addChild(wall);
        for (const double place : places) {
            const double y = unscaled ? std::floor(place) : place;
            SCOPED_TRACE(y);
            wall->setY(y);
            shot();
            if (y + 600 * scaleY < 0) {
                EXPECT_EQ(stats().rasterised, before) << "nothing made for a copy out of sight";
                continue;
            }
            const PixelImage expected = plainCopy(*source, {"wall", x, y, scaleX, scaleY, 1, {}});
            EXPECT_LE(worstChannelDifference(picture, expected), STRETCH_ROUNDING);
        }
        EXPECT_EQ(stats().rasterised, before + 1) << "one texture";
    }
}

// A large bitmap (a side wall) is drawn from its own premultiplied pixels at every width and
// at its size: one conversion, and the renderer holds no bytes of it; a small one (a flame's
// frame) keeps its stretch, made once. A bitmap prepared when it was loaded is drawn without a
// picture made; an opaque one is drawn from its straight pixels as they are.
TEST_F(TextureCache, ABitmapIsDrawnFromItsOwnPixelsAtEveryWidth) {
    auto wallPixels = gradient(100, 300);
    auto wall = make<Bitmap>(wallPixels, PixelRounding::never, true);
    stage->addChild(wall);
    for (const double scaleX : {1.0, 1.3, 0.8, 1.55, 1.0}) {
        wall->setScaleX(scaleX);
        draw();
    }
    EXPECT_EQ(stats().rasterised, 1u);
    EXPECT_EQ(stats().bytes, 0u);

    clear();
    auto flame = make<Bitmap>(gradient(40, 30), PixelRounding::never, true);
    flame->setScaleX(3);
    flame->setScaleY(2.5);
    stage->addChild(flame);
    for (int i = 0; i < 3; ++i) draw();
    EXPECT_EQ(stats().rasterised, 3u) << "the conversion and the stretch, once";
    EXPECT_EQ(stats().bytes, std::size_t{120} * 75 * 4);

    clear();
    auto loaded = gradient(100, 300);
    loaded->preparePremultiplied();
    auto opaque = std::make_shared<PixelBuffer>(200, 300, false, 0xFF2040A0);
    opaque->preparePremultiplied();
    auto first = make<Bitmap>(loaded, PixelRounding::never, true);
    first->setScaleX(1.2);
    auto second = make<Bitmap>(opaque, PixelRounding::never, true);
    second->setX(300);
    second->setRotation(10);
    stage->addChild(first);
    stage->addChild(second);
    shot();
    EXPECT_EQ(stats().rasterised, 3u) << "prepared bitmaps are drawn without a picture made";
    EXPECT_EQ(rgb(350, 100), 0x2040A0u);
    EXPECT_TRUE(opaque->resident());
}

// A large transparent picture that can be made again (an archive image) scrolling into view
// is held once: once its premultiplied pixels are made, the bitmap lets its straight pixels
// go. Every frame still shows what the same picture never let go shows, nothing is made again
// after a long time out of sight, a hit test still finds the bitmap, and a tinted copy, which
// needs the straight pixels, makes them again (once: they are then kept). A picture that
// cannot be made again keeps its pixels.
TEST_F(TextureCache, ALargePictureThatCanBeMadeAgainIsHeldOnceByItsTexture) {
    auto source = gradient(300, 600);
    const auto reference = std::make_shared<PixelBuffer>(source->image());
    auto reloads = std::make_shared<int>(0);
    source->setReload([original = source->image(), reloads] {
        ++*reloads;
        return original;
    });
    auto kept = gradient(300, 600);
    auto wall = make<Bitmap>(source, PixelRounding::never, true);
    auto other = make<Bitmap>(kept, PixelRounding::never, true);
    wall->setX(40);
    other->setX(400);
    stage->addChild(wall);
    stage->addChild(other);
    // Pixels where the wall differs from the same picture never let go, 360 pixels to its
    // right; and the wall must show something.
    auto matches = [&](double y) {
        int differing = 0, shown = 0;
        for (int row = 0; row < 480; ++row)
            for (int x = 40; x < 340; ++x) {
                differing += picture.at(x, row) != picture.at(x + 360, row);
                shown += picture.at(x, row) != 0xFF000000u;
            }
        EXPECT_GT(shown, 0) << y;
        return differing;
    };
    for (const double y : {-560.0, -520.0, -470.0, -400.0, -250.0, 0.0}) {
        SCOPED_TRACE(y);
        wall->setY(y);
        other->setY(y);
        shot();
        EXPECT_EQ(matches(y), 0);
    }
    EXPECT_FALSE(source->resident()) << "let go once its premultiplied pixels are made";
    EXPECT_TRUE(kept->resident());
    EXPECT_EQ(*reloads, 0);
    EXPECT_TRUE(wall->hitsPoint(100, 100, true));
    EXPECT_FALSE(wall->hitsPoint(360, 100, true));

    // Out of sight for longer than a large bitmap's texture would stay.
    const std::uint64_t made = stats().rasterised;
    clear();
    for (int i = 0; i < 600; ++i) draw();
    stage->addChild(wall);
    stage->addChild(other);
    shot();
    EXPECT_EQ(matches(0), 0);
    EXPECT_EQ(stats().rasterised, made) << "nothing is made again";
    EXPECT_EQ(*reloads, 0);

    // A colour offset is made from the pixels.
    stage->removeChild(other.get());
    wall->setColorTransform(ColorTransform(1, 1, 1, 1, 40, 0, 0, 0));
    shot();
    EXPECT_EQ(*reloads, 1);
    EXPECT_TRUE(source->resident());
    const PixelImage tinted = picture;
    for (int i = 0; i < 10; ++i) draw();
    EXPECT_TRUE(source->resident()) << "pixels read again are kept";
    EXPECT_EQ(*reloads, 1);
    // As the same tint of a bitmap that never let its pixels go.
    wall->setPixelBuffer(reference);
    shot();
    EXPECT_EQ(picture.argb, tinted.argb);
    EXPECT_NE(tinted.at(100, 60), 0xFF000000u) << "the wall is drawn";
}

// A large bitmap drawn stretched (a side wall at the width its panel gave it) holds no
// stretched copy: out of sight for seconds, it comes back the same with nothing made.
TEST_F(TextureCache, AnIdleLargeStretchedBitmapComesBackTheSameWithNothingMade) {
    auto source = gradient(40, 600);
    auto wall = make<Bitmap>(source, PixelRounding::never, true);
    wall->setScaleX(1.7);
    stage->addChild(wall);
    shot();
    const PixelImage first = picture;
    EXPECT_EQ(stats().bytes, 0u);
    clear();
    for (int i = 0; i < 100; ++i) draw();
    stage->addChild(wall);
    const std::uint64_t made = stats().rasterised;
    shot();
    EXPECT_EQ(stats().rasterised, made);
    EXPECT_EQ(picture.argb, first.argb);
}

// A small piece spinning (a burst's particle) is found spinning at its third step of rotation,
// and every step of its turn is then made ahead, a few a frame, each once: after that it turns
// to any angle with nothing made, and a step made ahead looks exactly as one made when first
// needed. A shape shown at two fixed angles is not made ahead.
namespace {
// A burst's particle, about 24 pixels across, at (100, 100).
Ref<Shape> piece() {
    auto s = make<Shape>();
    s->graphics().lineStyle(2, 0x1F2A18);
    s->graphics().beginFill(0x6AA84F);
    s->graphics().moveTo(-9, -7);
    s->graphics().lineTo(11, -4);
    s->graphics().lineTo(6, 9);
    s->graphics().lineTo(-8, 6);
    s->graphics().lineTo(-9, -7);
    s->graphics().endFill();
    s->setX(100);
    s->setY(100);
    return s;
}
}  // namespace

TEST_F(TextureCache, ASpinningPieceHasEveryStepOfItsTurnMadeAhead) {
    auto spinning = piece();
    stage->addChild(spinning);
    for (int f = 0; f < 60; ++f) {
        spinning->setRotation(3 + 3 * f);
        draw();
    }
    EXPECT_EQ(stats().rasterised, 180u) << "every 2-degree step, each once";
    for (const double angle : {37.0, -123.0, 179.5, -179.2, 0.7, 91.0}) {
        spinning->setRotation(angle);
        draw();
    }
    EXPECT_EQ(stats().rasterised, 180u);

    spinning->setRotation(-123);
    shot();
    const PixelImage madeAhead = picture;
    makeScreen(false);
    shot();
    EXPECT_EQ(screen->renderer().stats().rasterised, 1u) << "made when first needed";
    EXPECT_EQ(picture.argb, madeAhead.argb);

    clear();
    makeScreen(false);
    auto left = piece(), right = piece();
    left->setRotation(30);
    right->setRotation(-60);
    right->setX(300);
    stage->addChild(left);
    stage->addChild(right);
    for (int f = 0; f < 60; ++f) draw();
    EXPECT_EQ(stats().rasterised, 2u);
}

// A piece spinning wholly out of sight (flown off the screen, or cut away by a clip) draws
// nothing, so nothing of it is made, and it takes nothing of the frame's allowance for steps
// made ahead; one partly in sight is made as any other.
TEST_F(TextureCache, APieceSpinningOutOfSightIsNotMade) {
    struct Case {
        double x, y;
        bool clipped, seen;
    };
    for (const Case c : {Case{-40, 100, false, false}, Case{100, 530, false, false}, Case{1e12, -1e12, false, false},
                         Case{100, 100, true, false}, Case{-5, 100, false, true}, Case{100, 475, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << (c.clipped ? " clipped" : ""));
        clear();
        makeScreen(false);
        auto spinning = piece();
        spinning->setX(c.x);
        spinning->setY(c.y);
        Ref<DisplayObjectContainer> holder = make<Sprite>();
        if (c.clipped) {
            holder->setX(400);
            holder->setClipRect(Rectangle(0, 0, 50, 50));
        }
        holder->addChild(spinning);
        stage->addChild(holder);
        for (int f = 0; f < 30; ++f) {
            spinning->setRotation(3 + 3 * f);
            draw();
        }
        if (c.seen)
            EXPECT_EQ(stats().rasterised, 180u);
        else
            EXPECT_EQ(stats().rasterised, 0u);
    }
}

// A small bitmap changed every frame (a minimap, a canvas drawn into) and drawn stretched has
// a stretch made for each of its versions; the stretches of versions gone are dropped at the
// next sweep instead of being kept as a small live bitmap's pictures are.
TEST_F(TextureCache, StretchesOfABitmapsOldPixelsAreDropped) {
    auto source = gradient(40, 30);
    auto bitmap = make<Bitmap>(source, PixelRounding::never, true);
    bitmap->setScaleX(2);
    bitmap->setScaleY(1.5);
    stage->addChild(bitmap);
    for (int f = 0; f < 300; ++f) {
        source->setPixel32(f % 40, 0, 0xFF000000u | static_cast<std::uint32_t>(f));
        draw();
    }
    ASSERT_GE(stats().rasterised, 300u) << "each version stretched once";
    for (int f = 0; f < 600; ++f) draw();
    EXPECT_EQ(stats().textures, 2u) << "the bitmap and the stretch of its pixels now";
    shot();
    const PixelImage kept = picture;
    makeScreen(false);
    shot();
    EXPECT_EQ(kept.argb, picture.argb) << "the stretch left is of the pixels now";
}
