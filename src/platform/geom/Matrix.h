#pragma once

#include <algorithm>
#include <optional>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace vh {

// A 2D affine transform
//   | a c tx |
//   | b d ty |
// mapping (x, y) to (a x + c y + tx, b x + d y + ty). Angles are in radians.
// translate, scale and rotate apply their step AFTER the current transform, and
// m.concat(n) makes m "m then n", as in the display runtime.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double pa, double pb, double pc, double pd, double ptx, double pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    void identity() { *this = Matrix(); }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);
    // This transform followed by m.
    void concat(const Matrix& m) { *this = multiply(*this, m); }
    // Inverts in place. A transform that cannot be inverted (determinant 0 or not finite)
    // becomes the one that maps every point to the origin, and false is returned.
    bool invert();
    Matrix inverted() const {
        Matrix m = *this;
        m.invert();
        return m;
    }
    // scale, then rotate, then translate.
    void createBox(double sx, double sy, double radians = 0, double ptx = 0, double pty = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The point this transform maps to p, or nothing when the transform cannot be inverted:
    // it squashes the plane onto a line or a point (a scale of 0), so it covers no area and
    // nothing drawn through it can be hit.
    std::optional<Point> inverseTransformPoint(const Point& p) const;
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The bounding box of the transformed corners of r; an empty r stays empty (at its
    // transformed corner).
    Rectangle transformRect(const Rectangle& r) const {
        // Inline: the collision engine works out every zone's box with it on every pass.
        const Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                            transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const Point& q : p) {
            l = std::min(l, q.x);
            rr = std::max(rr, q.x);
            t = std::min(t, q.y);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }

    double determinant() const { return a * d - b * c; }
    bool operator==(const Matrix& m) const {
        return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
    }

    // The transform that applies `first`, then `then` (first.concat(then) without copying).
    // Inline: the display layer and the collision engine concatenate on every box they work
    // out.
    static Matrix multiply(const Matrix& m, const Matrix& n) {
        return {m.a * n.a + m.b * n.c,       m.a * n.b + m.b * n.d,       m.c * n.a + m.d * n.c,
                m.c * n.b + m.d * n.d,       m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
    }
};

}  // namespace vh
