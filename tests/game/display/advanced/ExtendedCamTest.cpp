/*
 * Exercises ExtendedCam, the sprite that holds the game world and its backgrounds, together with
 * the displays that wrap them. Tests register worlds, then advance the fixture's scheduler frame
 * by frame and compare positions with values worked out by hand. Shakes draw from the shared
 * random generator, so exact values need a scripted sequence. The last part covers
 * EnvironementDisplay without a camera and the tiled display, whose live instances sit in a shared
 * registry that the tests empty themselves.
 */
#include "game/display/advanced/ExtendedCam.h"

#include <cmath>

#include "game/display/EngineFixture.h"
#include "game/display/advanced/GraphismLayer.h"
#include "game/display/advanced/TiledRenderDisplay.h"
#include "game/support/AllocationCounter.h"
#include "platform/display/Shape.h"
#include "platform/tween/Easing.h"

using namespace varnholt;
using varnholt::test::EngineFixture;

namespace {

vh::Ref<vh::Sprite> world(double w = 100, double h = 100) {
    auto s = vh::make<vh::Sprite>();
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// Adds a camera to the engine fixture. The camera is destroyed before the base TearDown ends the
// remaining core clips and clears the tweens.
struct Camera : EngineFixture {
    vh::Ref<vh::Sprite> root = vh::make<vh::Sprite>();
    vh::Ref<ExtendedCam> cam;
    void SetUp() override {
        EngineFixture::SetUp();
        // Gives the root a child beforehand, so that finding the camera at index 0 shows it was
        // put underneath and not merely added first.
        root->addChild(vh::make<vh::Sprite>());
        cam = ExtendedCam::create(root.get());
    }
    void TearDown() override {
        cam->destroy();
        EngineFixture::TearDown();
    }
};

TEST_F(Camera, SitsAtTheBottomOfTheApplicationWithTheDesignView) {
    EXPECT_EQ(root->getChildIndex(cam.get()), 0);
    EXPECT_EQ(cam->cX, 400);
    EXPECT_EQ(cam->cY, 240);
    EXPECT_EQ(cam->bX, 800);
    EXPECT_EQ(cam->bY, 480);
}

TEST_F(Camera, ShakeValuesFrameByFrame) {
    auto level = world();
    level->setX(5);
    level->setY(-100);
    auto display = cam->registerEnvironement(level, false, true);
    EXPECT_EQ(display->x(), 5);
    EXPECT_EQ(display->y(), -100);
    // Starts and lengths: vertical 1 and 1, horizontal 1.9 and 1.9; no boost; both kicks
    // negative; returns of 10 frames.
    vh::Rng::script({0, 0, 0.9, 0.9, 0, 0, 0.1, 0, 0.1, 0});
    cam->camShake(5, 20, 10);
    EXPECT_EQ(cam->shakeAmpY, 20);
    EXPECT_EQ(cam->shakeAmpX, 10);

    frames(1);
    EXPECT_EQ(cam->sY, 0);
    EXPECT_EQ(cam->sX, 0);
    frames(1);
    // At frame 2 the vertical kick, starting at 1 with length 1, is complete: the full -20. The
    // horizontal one started at 1.9 and is 0.1 into its 1.9 frames.
    EXPECT_DOUBLE_EQ(cam->sY, -20);
    EXPECT_NEAR(cam->sX, -10 * vh::Easing::quartOut(0.1 / 1.9), 1e-9);
    // The display's position equals the shake values alone; the 5 and -100 it was registered with
    // are not added.
    EXPECT_DOUBLE_EQ(display->x(), cam->sX);
    EXPECT_DOUBLE_EQ(display->y(), cam->sY);
    frames(1);
    EXPECT_NEAR(cam->sY, -20 * (1 - vh::Easing::elasticOut(0.1)), 1e-9);
    EXPECT_NEAR(cam->sX, -10 * vh::Easing::quartOut(1.1 / 1.9), 1e-9);
    frames(1);
    // The horizontal kick ends at 1.9 + 1.9 = 3.8, so frame 4 is 0.2 into a return of 10 frames,
    // which gives 0.02.
    EXPECT_DOUBLE_EQ(cam->sX, -10 * (1 - vh::Easing::elasticOut(0.02)));

    // The returns end at frames 12 and 13.8, so at frame 16 both have settled.
    frames(12);
    EXPECT_EQ(cam->sX, 0);
    EXPECT_EQ(cam->sY, 0);
    EXPECT_EQ(display->x(), 0);
    EXPECT_EQ(display->y(), 0);
}

TEST_F(Camera, LongShakesRenewEveryFiveFramesWithFiveFramesLess) {
    struct Case {
        int duration;
        double amplitude;
        int kicks;
    };
    // Each renewal takes five off the duration and stops when nothing is left: 8 runs as 8 and 3,
    // 10 as 10 and 5, and 100 as 100, 95 and so on down to 5, which makes 20 kicks.
    for (const Case c : {Case{1, 1, 1}, Case{5, 5, 1}, Case{8, 30, 2}, Case{10, 5, 2}, Case{100, 6, 20}}) {
        SCOPED_TRACE(c.duration);
        cam->camShake(c.duration, c.amplitude, c.amplitude);
        int kicks = 1;
        auto last = cam->timeline;
        for (int f = 0; f < 120; ++f) {
            frames(1);
            // A kick is recognised by its new timeline object. The 120 frames outlast the longest
            // case, so each case starts after the one before has run out.
            if (cam->timeline != last) {
                ++kicks;
                last = cam->timeline;
                EXPECT_EQ(cam->shakeAmpY, c.amplitude);
                EXPECT_EQ((f + 1) % 5, 0);
            }
        }
        EXPECT_EQ(kicks, c.kicks);
    }
}

TEST_F(Camera, ARenewalWaitsWhileTheGameIsPaused) {
    cam->camShake(10);
    auto first = cam->timeline;
    fm->setCurrentMode("paused");
    // Twenty paused frames would be enough for several renewals; none may count. After resuming,
    // the full five frames are still needed.
    frames(20);
    EXPECT_EQ(cam->timeline, first);
    fm->setCurrentMode("playing");
    frames(5);
    EXPECT_NE(cam->timeline, first);
    EXPECT_EQ(cam->shakeTime, 0);
}

TEST_F(Camera, APurgedWorldIsNotShakenButTheNextOneIs) {
    auto first = world();
    auto firstDisplay = cam->registerEnvironement(first, false, true);
    cam->camShake(8, 30, 30);
    frames(2);
    // Removes the world but not the running shake: the renewal still arrives and moves the world
    // registered afterwards.
    cam->purge();
    EXPECT_EQ(firstDisplay->parent(), nullptr);
    const double x = firstDisplay->x(), y = firstDisplay->y();
    frames(2);
    EXPECT_EQ(firstDisplay->x(), x);
    EXPECT_EQ(firstDisplay->y(), y);
    auto second = cam->registerEnvironement(world(), false, true);
    frames(3);  // the repeat comes at the fifth frame and moves from the seventh
    EXPECT_TRUE(second->x() != 0 || second->y() != 0);
}

TEST_F(Camera, ASecondMainDisplayReplacesTheFirst) {
    auto a = cam->registerEnvironement(world(), false, true);
    auto b = cam->registerEnvironement(world(), false, true);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), cam.get());
    EXPECT_EQ(cam->environement(), b);
}

TEST_F(Camera, BackgroundsAreLayeredByLevelBehindTheMain) {
    auto main = cam->registerEnvironement(world(), false, true);
    auto far = vh::make<GraphismLayer>();
    far->layerLevel = -3;
    far->percentMove = 0.5;
    auto near = vh::make<GraphismLayer>();
    near->layerLevel = -1;
    // The near layer is registered first, so the order checked below can only come from
    // layerLevel, where the lower number lies further back.
    auto nearDisplay = cam->registerEnvironement(near, false, false);
    auto farDisplay = cam->registerEnvironement(far, false, false);
    EXPECT_EQ(cam->getChildIndex(farDisplay.get()), 0);
    EXPECT_EQ(cam->getChildIndex(nearDisplay.get()), 1);
    EXPECT_EQ(cam->getChildIndex(main.get()), 2);
    EXPECT_EQ(farDisplay->movePercent, 0.5);
    main->setX(-100);
    cam->applyParallax();
    // Half of the main display's -100, from percentMove 0.5.
    EXPECT_EQ(farDisplay->x(), -50);
}

TEST_F(Camera, MotionSettings) {
    cam->setTranslationParams(25);
    // The settings are given in tenths. This one is stored as a whole number, so 25 becomes 2; the
    // ones below keep their fraction, as 15 becomes 1.5.
    EXPECT_EQ(cam->vM, 2u);
    cam->setTranslationParams(0, 15, 30, 5);
    EXPECT_DOUBLE_EQ(cam->mA, 1.5);
    EXPECT_DOUBLE_EQ(cam->eO, 3);
    EXPECT_DOUBLE_EQ(cam->iT, 0.5);
    cam->setBounds(0, 1000, 0, 2000);
    ASSERT_TRUE(cam->bds.has_value());
    EXPECT_EQ(cam->bds->yMax, 2000);
    // Called without arguments, it removes the limits again.
    cam->setBounds();
    EXPECT_FALSE(cam->bds.has_value());
}

TEST_F(Camera, FollowingCentresTheFollowedObject) {
    auto level = world(2000, 2000);
    auto hero = vh::make<vh::Sprite>();
    hero->setX(900);
    hero->setY(700);
    level->addChild(hero);
    auto display = cam->registerEnvironement(level, false, true);
    cam->followElement(hero);
    frames(1);
    // The world moves so that the hero lands on the centre of the view: 400 - 900 = -500 across
    // and 240 - 700 = -460 down.
    EXPECT_EQ(display->x(), 400 - 900);
    EXPECT_EQ(display->y(), 240 - 700);
    cam->purge();
    EXPECT_FALSE(cam->fT->enabled());
}

TEST_F(Camera, RotationWithNothingFollowedIsRefused) {
    auto display = cam->registerEnvironement(world(), false, true);
    // In debug builds the call runs in a child process and has to die there. In release builds it
    // runs here and has to return, and the next line then checks that it changed nothing.
    EXPECT_DEBUG_DEATH(cam->setCameraRotation(30), "");
    EXPECT_EQ(display->rotation(), 0);
}

TEST(EnvironementDisplay, APlainDisplayHoldsTheWorldWithItsOwnBounds) {
    auto parent = vh::make<vh::Sprite>();
    auto w = world(120, 80);
    w->setX(30);
    w->setY(40);
    parent->addChild(w);
    auto d = EnvironementDisplay::create(w);
    // The display takes over the world's parent and position, and the world moves inside it to 0.
    EXPECT_EQ(d->parent(), parent.get());
    EXPECT_EQ(w->parent(), d.get());
    EXPECT_EQ(d->numChildren(), 1);
    EXPECT_EQ(d->x(), 30);
    EXPECT_EQ(w->x(), 0);
    EXPECT_EQ(d->getTheBounds(), vh::Rectangle(0, 0, 120, 80));
}

TEST(EnvironementDisplay, ABoundsChildGivesTheExtentsAndLeaves) {
    auto w = world(120, 80);
    w->setScaleX(2);
    auto bounds = world(500, 300);
    bounds->setName("bounds");
    bounds->setX(-10);
    w->addChild(bounds);
    auto d = EnvironementDisplay::create(w);
    EXPECT_EQ(w->getChildByName("bounds"), nullptr);
    // The child's extents are measured in the scaled world: -10 * 2 = -20 on the left and (-10 +
    // 500) * 2 = 980 on the right. Height is not scaled, so it stays 300.
    EXPECT_EQ(d->xMi, -20);
    EXPECT_EQ(d->xMa, 980);
    EXPECT_EQ(d->yMa, 300);
}

TEST_F(Camera, ATiledDisplayHasFourCellsThatWrap) {
    auto d = TiledRenderDisplay::create(world(3000, 3000));
    ASSERT_EQ(d->gridSizeX, 2);
    ASSERT_EQ(d->gridSizeY, 2);
    ASSERT_EQ(d->grid.size(), 4u);
    EXPECT_EQ(d->grid[0]->bmO->pixelBuffer()->width(), 1201);
    EXPECT_EQ(d->grid[0]->x(), -1201);
    EXPECT_EQ(d->grid[0]->y(), -1001);
    d->setY(1000);  // the lower row's top-left goes below 880
    frames(1);
    // The grid is stored row by row, so 2 and 3 are the lower row. They started at -1, and moving
    // the display by 1000 puts them at 999, past 880, so they jump up by two rows of 1000.
    EXPECT_EQ(d->grid[2]->y(), -1 - 2000);
    EXPECT_EQ(d->grid[3]->y(), -1 - 2000);
    EXPECT_EQ(d->grid[2]->bmO->pixelBuffer()->width(), 1200);
    EXPECT_EQ(d->grid[2]->bmO->pixelBuffer()->height(), 1000);
    EXPECT_EQ(d->grid[0]->y(), -1001);
    TiledRenderDisplay::destroyAll();
    EXPECT_TRUE(TiledRenderDisplay::live().empty());
}

TEST_F(Camera, SteadyFramesOfTiledDisplaysAllocateNothing) {
    auto a = TiledRenderDisplay::create(world(3000, 3000));
    auto b = TiledRenderDisplay::create(world(3000, 3000));
    // The first frames may still allocate; only the steady state after them is measured.
    frames(2);
    EXPECT_EQ(varnholt::testing::allocationsDuring([&] { frames(20); }), 0u);
    TiledRenderDisplay::destroyAll();
}

}  // namespace
