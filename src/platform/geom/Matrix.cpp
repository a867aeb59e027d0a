/*
 * Edits and inverts affine transforms in place; createBox() overwrites the held transform, while
 * translate, scale and rotate build on it.
 */
#include "platform/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace vh {

void Matrix::translate(double dx, double dy) {
    tx += dx;
    ty += dy;
}

void Matrix::scale(double sx, double sy) {
    a *= sx;
    // c and tx feed the x output along with a, so all three take sx.
    c *= sx;
    tx *= sx;
    b *= sy;
    d *= sy;
    ty *= sy;
}

void Matrix::rotate(double r) {
    double cs = std::cos(r), sn = std::sin(r);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

bool Matrix::invert() {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) {
        *this = Matrix(0, 0, 0, 0, 0, 0);
        return false;
    }
    double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
    // The new translation sends the old one back to the origin: scale 2 with tx 10 gives na 0.5
    // and ntx -5, so x = 10 maps to 0.
    double ntx = -(na * tx + nc * ty), nty = -(nb * tx + nd * ty);
    *this = Matrix(na, nb, nc, nd, ntx, nty);
    return true;
}

std::optional<Point> Matrix::inverseTransformPoint(const Point& p) const {
    Matrix m = *this;
    if (!m.invert()) return std::nullopt;
    return m.transformPoint(p);
}

void Matrix::createBox(double sx, double sy, double r, double ptx, double pty) {
    double cs = std::cos(r), sn = std::sin(r);
    a = sx * cs;
    b = sx * sn;
    c = -sy * sn;
    d = sy * cs;
    tx = ptx;
    ty = pty;
}

}  // namespace vh
