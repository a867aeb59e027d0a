/*
 * Answers bounds and hit tests from the shape's own drawing; an empty drawing adds no bounds.
 */
#include "platform/display/Shape.h"

namespace vh {

void Shape::addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const {
    if (graphics_.drawsAnything()) includeBounds(graphics_.bounds(withStrokes), m, out, any);
}

bool Shape::hitTestContent(double x, double y) const { return graphics_.hitTest(x, y); }

}  // namespace vh
