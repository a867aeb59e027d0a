#pragma once

#include <cmath>

namespace vh {

// A point or a vector of the plane; public fields as in the display runtime's geometry.
struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}

    double length() const { return std::hypot(x, y); }
    Point add(const Point& o) const { return {x + o.x, y + o.y}; }
    Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    bool equals(const Point& o) const { return x == o.x && y == o.y; }
    bool operator==(const Point& o) const { return equals(o); }

    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // The point at f of the way from b to a (f = 1 gives a, f = 0 gives b), as the runtime has it.
    static Point interpolate(const Point& a, const Point& b, double f) {
        return {b.x + (a.x - b.x) * f, b.y + (a.y - b.y) * f};
    }
    static Point polar(double len, double angleRadians) {
        return {len * std::cos(angleRadians), len * std::sin(angleRadians)};
    }
};

}  // namespace vh
