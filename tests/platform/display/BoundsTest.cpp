/*
 * Checks display geometry: bounds in a chosen coordinate space, sizes set through scale, matrix
 * round trips and point tests. Most tests build a small tree, place its nodes, and compare results
 * with numbers worked out by hand from the nested transforms. Bounds go from the object's own
 * space to the target's, while hit tests take a point in the space at the top of the tree and
 * carry it down to the drawings.
 */
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

using namespace vh;

namespace {

// The tolerance absorbs rounding from the rotations, whose sines and cosines are not exact.
void expectRect(const Rectangle& r, double x, double y, double w, double h, double eps = 1e-6) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

// The offset goes into the drawing and not into the object's position, so x and y of the returned
// shape stay 0.
Ref<Shape> box(double x, double y, double w, double h) {
    auto s = make<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// stage > world (x 100, scale 2) > holder (rotated 90°, at 10,0) > a 20 x 10 box
struct Bounds : ::testing::Test {
    Ref<Stage> stage = make<Stage>();
    Ref<Sprite> world = make<Sprite>();
    Ref<Sprite> holder = make<Sprite>();
    Ref<Shape> content = box(0, 0, 20, 10);

    void SetUp() override {
        stage->addChild(world);
        world->addChild(holder);
        holder->addChild(content);
        world->setX(100);
        world->setScaleX(2);
        world->setScaleY(2);
        holder->setX(10);
        holder->setRotation(90);
    }
};

}  // namespace

TEST_F(Bounds, InOwnParentAndStageSpaces) {
    expectRect(content->getBounds(content.get()), 0, 0, 20, 10);
    // Rotated 90° clockwise: x' = -y, y' = x.
    expectRect(content->getBounds(world.get()), 0, 0, 10, 20);
    // The turned box spans x -10..0 in the parent's axes, and the holder's x of 10 moves it to
    // 0..10.
    expectRect(holder->getBounds(world.get()), 0, 0, 10, 20);
    // A null target gives stage coordinates here: the 10 x 20 box in the world is doubled, then
    // moved by 100.
    expectRect(content->getBounds(nullptr), 100, 0, 20, 40);
    expectRect(content->getBounds(stage.get()), 100, 0, 20, 40);
    // From the stage into a nested space and back.
    expectRect(world->getBounds(holder.get()), 0, 0, 20, 10);
    // Width and height are measured in the parent's space, so the holder's rotation swaps them but
    // the world's scale of 2 has no effect.
    EXPECT_NEAR(holder->width(), 10, 1e-9);
    EXPECT_NEAR(holder->height(), 20, 1e-9);
}

TEST_F(Bounds, LocalToGlobalAndBack) {
    // Step by step, (20, 10) turns to (-10, 20), moves to (0, 20) in the world, then doubles and
    // shifts to (100, 40).
    Point g = content->localToStage({20, 10});
    EXPECT_NEAR(g.x, 100 + 2 * (10 - 10), 1e-9);
    EXPECT_NEAR(g.y, 40, 1e-9);
    Point l = content->stageToLocal(g);
    EXPECT_NEAR(l.x, 20, 1e-9);
    EXPECT_NEAR(l.y, 10, 1e-9);
}

TEST_F(Bounds, HiddenChildrenAndInvisibleFillsCount) {
    auto hidden = box(50, 50, 10, 10);
    hidden->setVisible(false);
    auto clear = make<Shape>();
    clear->graphics().beginFill(0xFFFFFF, 0);
    clear->graphics().drawRect(-30, 0, 5, 5);
    world->addChild(hidden);
    world->addChild(clear);
    Rectangle r = world->getBounds(world.get());
    // The union runs from the clear box's left edge at -30 to the hidden box's far corner at (60,
    // 60), hence 90 x 60. Leaving out either one would shrink it.
    expectRect(r, -30, 0, 90, 60);
}

TEST(BoundsStrokes, GetRectLeavesStrokesOut) {
    auto s = make<Shape>();
    s->graphics().lineStyle(4, 0);
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, 10, 10);
    // Half of the 4 wide stroke lies outside the path, adding 2 on each side.
    expectRect(s->getBounds(s.get()), -2, -2, 14, 14);
    expectRect(s->getRect(s.get()), 0, 0, 10, 10);
}

TEST(BoundsEmpty, EmptyObjectGivesItsOriginInTheTargetSpace) {
    auto p = make<Sprite>();
    auto e = make<Sprite>();
    p->addChild(e);
    e->setX(7);
    e->setY(3);
    expectRect(e->getBounds(p.get()), 7, 3, 0, 0);
    EXPECT_EQ(e->width(), 0);
    // With a current width of 0 no factor could reach 50, so the scale must stay 1.
    e->setWidth(50);  // nothing to scale
    EXPECT_EQ(e->scaleX(), 1);
}

TEST(WidthSetter, ScalesToTheRequestedSize) {
    auto p = make<Sprite>();
    auto s = box(-5, 0, 20, 8);
    p->addChild(s);
    // The factor is the requested width over the unscaled one: 50 / 20 = 2.5. The drawing's start
    // at -5 plays no part.
    s->setWidth(50);
    EXPECT_NEAR(s->scaleX(), 2.5, 1e-9);
    EXPECT_NEAR(s->width(), 50, 1e-9);
    s->setScaleX(-1);  // mirrored objects stay mirrored
    s->setWidth(10);
    EXPECT_NEAR(s->scaleX(), -0.5, 1e-9);
    double h = 0;
    ASSERT_TRUE(s->writeProperty("height", 4));
    EXPECT_NEAR(s->scaleY(), 0.5, 1e-9);
    ASSERT_TRUE(s->readProperty("height", h));
    EXPECT_NEAR(h, 4, 1e-9);
    // Unlike the width setter, this replaces both scales outright, so the mirrored -0.5 becomes 3.
    ASSERT_TRUE(s->writeProperty("scale", 3));
    EXPECT_EQ(s->scaleX(), 3);
    EXPECT_EQ(s->scaleY(), 3);
    // An unknown property name is reported by the return value.
    EXPECT_FALSE(s->writeProperty("colour", 1));
}

TEST(WidthSetter, TextFieldResizesItsBoxInstead) {
    auto t = make<TextField>();
    t->setWidth(200);
    EXPECT_EQ(t->boxWidth(), 200);
    EXPECT_EQ(t->scaleX(), 1);
    EXPECT_EQ(t->width(), 200);
}

TEST(Transform, MatrixRoundTripsThroughPlacement) {
    auto s = make<Sprite>();
    Matrix m;
    m.createBox(-0.7, 0.7, 0.5, 12, -3);
    s->setTransformMatrix(m);
    Matrix back = s->transformMatrix();
    // The matrix entries are compared, not scale and rotation, because a mirrored matrix can be
    // split into those in more than one way.
    EXPECT_NEAR(back.a, m.a, 1e-9);
    EXPECT_NEAR(back.b, m.b, 1e-9);
    EXPECT_NEAR(back.c, m.c, 1e-9);
    EXPECT_NEAR(back.d, m.d, 1e-9);
    EXPECT_NEAR(s->x(), 12, 1e-9);
    s->setRotation(270);
    // Rotation reads back as the equivalent angle, 270 - 360 = -90.
    EXPECT_NEAR(s->rotation(), -90, 1e-9);
}

TEST(HitTests, BoxVersusShape) {
    auto stage = make<Stage>();
    auto ring = make<Shape>();
    // Even-odd: the inner circle of the same fill is a hole.
    ring->graphics().beginFill(0x00FF00);
    ring->graphics().drawCircle(100, 100, 50);
    ring->graphics().drawCircle(100, 100, 20);
    ring->graphics().endFill();
    stage->addChild(ring);
    struct Case {
        double x, y;
        bool box, shape;
    } cases[] = {
        {100, 100, true, false},  // in the hole
        {100, 65, true, true},    // on the ring
        {55, 55, true, false},    // corner of the box, outside the circle
        {200, 200, false, false},
    };
    // From the centre, (100, 65) is 35 away, between the radii 20 and 50, while (55, 55) is about
    // 64 away yet inside the box 50..150.
    for (const Case& c : cases) {
        EXPECT_EQ(ring->hitsPoint(c.x, c.y, false), c.box) << c.x << "," << c.y;
        EXPECT_EQ(ring->hitsPoint(c.x, c.y, true), c.shape) << c.x << "," << c.y;
    }
}

TEST(HitTests, CurvesStrokesAndHiddenChildren) {
    auto s = make<Sprite>();
    auto hill = make<Shape>();
    hill->graphics().beginFill(0);
    hill->graphics().moveTo(0, 100);
    // The curve's middle is at y = 100/4 + 0/2 + 100/4 = 50, halfway to the control point, so
    // bounds and hits must follow the curve itself.
    hill->graphics().curveTo(50, 0, 100, 100);
    hill->graphics().endFill();
    hill->setVisible(false);
    s->addChild(hill);
    auto line = make<Shape>();
    line->graphics().lineStyle(6, 0);
    line->graphics().moveTo(200, 0);
    line->graphics().lineTo(300, 0);
    s->addChild(line);
    EXPECT_TRUE(s->hitsPoint(50, 60, true));   // under the curve's top (y 50)
    EXPECT_FALSE(s->hitsPoint(50, 40, true));  // above it, inside the control hull
    // A stroke 6 wide reaches 3 to each side of y 0, so 2.5 hits and 4 misses.
    EXPECT_TRUE(s->hitsPoint(250, 2.5, true));
    EXPECT_FALSE(s->hitsPoint(250, 4, true));
    EXPECT_NEAR(hill->getRect(hill.get()).top(), 50, 1);
}

TEST(HitTests, ShapeTestFollowsEveryLevelOfNesting) {
    // stage > outer (x 100, scale 2) > inner (x 10, rotated 90) > leaf (box 0..10 x 0..4)
    auto stage = make<Stage>();
    auto outer = make<Sprite>();
    auto inner = make<Sprite>();
    outer->setX(100);
    outer->setScaleX(2);
    outer->setScaleY(2);
    inner->setX(10);
    inner->setRotation(90);
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(box(0, 0, 10, 4));
    // The leaf's point (5, 2) sits at inner (-2, 5), outer (8, 5), stage (116, 10).
    EXPECT_TRUE(outer->hitsPoint(116, 10, true));
    EXPECT_TRUE(stage->hitsPoint(116, 10, true));
    // Undone level by level, (124, 10) is (12, 5) in outer and (5, -2) in the leaf, outside its y
    // range 0..4.
    EXPECT_FALSE(outer->hitsPoint(124, 10, true));  // past the leaf's height, turned
    // Here the leaf's point is (12, 2), outside its x range 0..10.
    EXPECT_FALSE(outer->hitsPoint(116, 24, true));  // past its width, turned
}

TEST(HitTests, OverlapsUsesStageBoxes) {
    auto stage = make<Stage>();
    auto a = box(0, 0, 10, 10), b = box(0, 0, 10, 10);
    auto holder = make<Sprite>();
    stage->addChild(a);
    stage->addChild(holder);
    holder->addChild(b);
    holder->setX(9);
    EXPECT_TRUE(a->overlaps(*b));
    holder->setScaleX(0.5);
    holder->setX(10);
    // The second box now spans x 10..15 and shares just the edge at 10, which does not count as
    // overlap.
    EXPECT_FALSE(a->overlaps(*b));
    holder->setScaleX(-1);  // mirrored at x 14: spans x 4..14
    holder->setX(14);
    EXPECT_TRUE(b->overlaps(*a));
}

TEST(ClipRect, ShowsItsWindowAtTheOrigin) {
    auto p = make<Sprite>();
    auto s = make<Sprite>();
    p->addChild(s);
    s->addChild(box(0, 0, 200, 200));
    s->setClipRect(Rectangle(50, 20, 30, 40));
    s->setX(5);
    // The window's corner (50, 20) is drawn at the object's origin, so the 30 x 40 window lands at
    // x 5..35, y 0..40.
    expectRect(s->getBounds(p.get()), 5, 0, 30, 40);
    Point g = s->localToStage({50, 20});
    EXPECT_NEAR(g.x, 5, 1e-9);
    EXPECT_NEAR(g.y, 0, 1e-9);
    // Going back through the clip, (40, 10) is content (85, 30), beyond the window's right edge at
    // 80 though the box is filled there. The next point is content (75, 30), inside.
    EXPECT_FALSE(s->hitsPoint(40, 10, true));
    EXPECT_TRUE(s->hitsPoint(30, 10, true));
}

TEST(BitmapBounds, BitmapCoversItsPixels) {
    auto bmp = make<Bitmap>(std::make_shared<PixelBuffer>(16, 8));
    bmp->setScaleX(2);
    auto p = make<Sprite>();
    p->addChild(bmp);
    expectRect(bmp->getBounds(p.get()), 0, 0, 32, 8);
}
