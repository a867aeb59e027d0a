#pragma once

#include "platform/geom/Point.h"

namespace vh {

// An axis-aligned rectangle: top-left corner (x, y) and size. A rectangle with a width or a
// height of 0 or less is empty; empty rectangles never contain, intersect or enlarge anything.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {right(), bottom()}; }
    Point size() const { return {width, height}; }

    // Moving an edge keeps the opposite edge where it was.
    void setLeft(double v);
    void setTop(double v);
    void setRight(double v) { width = v - x; }
    void setBottom(double v) { height = v - y; }

    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    void setEmpty() { x = y = width = height = 0; }

    // Left and top edges inside, right and bottom edges outside.
    bool contains(double px, double py) const;
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const;

    // True when the two overlap in an area larger than 0.
    bool intersects(const Rectangle& r) const;
    // The overlap; an empty rectangle (0, 0, 0, 0) when there is none.
    Rectangle intersection(const Rectangle& r) const;
    // The smallest rectangle holding both; an empty side is ignored.
    Rectangle unionWith(const Rectangle& r) const;

    void inflate(double dx, double dy);
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    bool equals(const Rectangle& r) const {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    bool operator==(const Rectangle& r) const { return equals(r); }
};

}  // namespace vh
