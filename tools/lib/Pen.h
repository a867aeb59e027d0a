#pragma once

#include "Colour.h"

#include <cairo.h>

#include <functional>
#include <utility>
#include <vector>

namespace vhtools {

struct Point {
    double x = 0, y = 0;
};

// The drawing vocabulary of the placeholder art on top of a cairo context: flat fills,
// one highlight rim and one shadow rim inside each shape, and a dark outline of about
// two units. Each call leaves the context's state (source, clip, transform) as it
// found it. Not thread safe; one pen per surface.
class Pen {
public:
    using PathFn = std::function<void(cairo_t*)>;

    explicit Pen(cairo_surface_t* target);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    cairo_t* cr() const { return cr_; }

    // Flat fill of a path with no outline.
    void fill(const PathFn& path, const Colour& c);
    // Base fill, light rim towards the light (up and a little left), shadow rim on the
    // opposite side, and the outline around it (outside the shape). rim = 0 gives a
    // flat shape with its outline.
    void shaded(const PathFn& path, const Tone& tone, double rim = 4, double lineWidth = 2);
    void stroke(const PathFn& path, const Colour& c, double width = 2);
    // Fills the whole clip (or surface) with one colour.
    void paint(const Colour& c);
    // Torchlight and crystal light: flat concentric discs of falling opacity.
    void glow(double cx, double cy, double radius, const Colour& c, int rings = 4);

    // Runs body with the clip narrowed to path.
    void clipped(const PathFn& path, const std::function<void()>& body);

    static PathFn rect(double x, double y, double w, double h);
    static PathFn roundRect(double x, double y, double w, double h, double r);
    static PathFn ellipse(double cx, double cy, double rx, double ry);
    static PathFn circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
    static PathFn polygon(std::vector<Point> pts);
    // A closed shape through the points, drawn as a smooth curve (Catmull-Rom).
    static PathFn blob(std::vector<Point> pts);

private:
    void source(const Colour& c);
    cairo_t* cr_;
};

}  // namespace vhtools
