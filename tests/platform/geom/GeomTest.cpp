/*
 * Checks the arithmetic of matrices, rectangles and colour transforms on small values that can be
 * worked out by hand. The tests share no state and depend on no order. Much of what they pin down
 * is composition order: matrix steps and concat act after what is already there, while a colour
 * transform's concat puts its argument first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

using namespace vh;

namespace {
// The tolerance of 1e-9 absorbs rounding from sines, cosines and division, which exact comparison
// would report as failures.
void expectPoint(const Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}
}  // namespace

TEST(Matrix, StepsApplyAfterTheCurrentTransform) {
    Matrix m;
    m.scale(2, 3);
    m.translate(10, 0);
    // (1, 1) scales to (2, 3), then moves to (12, 3); the other order would give (22, 3).
    expectPoint(m.transformPoint({1, 1}), 12, 3);
    m.rotate(std::numbers::pi / 2);  // (12, 3) turns to (-3, 12)
    expectPoint(m.transformPoint({1, 1}), -3, 12);
    // A delta ignores translation: (1, 0) scales to (2, 0) and turns to (0, 2).
    expectPoint(m.deltaTransformPoint({1, 0}), 0, 2);
}

TEST(Matrix, ConcatIsThisThenOther) {
    Matrix a(2, 0, 0, 2, 5, 0), b(1, 0, 0, 1, 0, 7);
    Matrix ab = a;
    ab.concat(b);
    // a first gives (7, 2), then b adds 7 to y. In the other order b gives (1, 8) and a makes it
    // (7, 16).
    expectPoint(ab.transformPoint({1, 1}), 7, 9);
    Matrix ba = b;
    ba.concat(a);
    expectPoint(ba.transformPoint({1, 1}), 7, 16);
}

TEST(Matrix, InvertRoundTripsAndSingularMapsToOrigin) {
    Matrix m;
    m.createBox(2, -0.5, 0.7, 30, -4);
    Matrix inv = m.inverted();
    expectPoint(inv.transformPoint(m.transformPoint({3, 8})), 3, 8);
    Matrix flat(0, 0, 0, 1, 5, 5);
    // The determinant is 0 * 1 - 0 * 0 = 0. The failed call also drops the translation of (5, 5),
    // so the point lands on the origin.
    EXPECT_FALSE(flat.invert());
    expectPoint(flat.transformPoint({9, 9}), 0, 0);
}

TEST(Rectangle, IntersectionUnionAndContains) {
    Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10), far(20, 20, 1, 1), edge(10, 0, 5, 5);
    EXPECT_EQ(a.intersection(b), Rectangle(5, 5, 5, 5));
    EXPECT_TRUE(a.intersects(b));
    EXPECT_FALSE(a.intersects(far));
    EXPECT_FALSE(a.intersects(edge));  // touching edges do not overlap
    EXPECT_EQ(a.intersection(far), Rectangle());
    EXPECT_EQ(a.unionWith(b), Rectangle(0, 0, 15, 15));
    EXPECT_EQ(a.unionWith(Rectangle()), a);
    EXPECT_TRUE(a.contains(0, 0));
    EXPECT_FALSE(a.contains(10, 5));
    Rectangle r = a;
    r.inflate(2, 1);
    EXPECT_EQ(r, Rectangle(-2, -1, 14, 12));
    r.setLeft(0);
    // Moving the left edge changes the width and keeps the right edge, here -2 + 14 = 12.
    EXPECT_EQ(r.right(), 12);
}

TEST(ColorTransform, ConcatAppliesInnerFirst) {
    ColorTransform outer(2, 1, 1, 0.5, 10, 0, 0, 0), inner(1, 1, 1, 1, 20, 0, 0, 0);
    std::uint32_t px = 0xFF102030;
    ColorTransform both = outer;
    both.concat(inner);
    // Red 16 becomes 36 in inner and 36 * 2 + 10 = 82 in outer; swapped, it would be 62. Alpha is
    // 255 * 0.5 = 127.5, which must round up to 128.
    EXPECT_EQ(both.apply(px), outer.apply(inner.apply(px)));
    EXPECT_EQ(both.apply(px) >> 24, 128u);
}

TEST(ColorTransform, ColorSetterTintsFully) {
    ColorTransform ct;
    ct.alphaMultiplier = 0.5;
    ct.setColor(0x3EFEFF);
    EXPECT_EQ(ct.color(), 0x3EFEFFu);
    EXPECT_EQ(ct.apply(0xFF000000) & 0xFFFFFF, 0x3EFEFFu);
    EXPECT_EQ(ct.apply(0xFF123456) & 0xFFFFFF, 0x3EFEFFu);
    EXPECT_EQ(ct.alphaMultiplier, 0.5);
}
