/*
 * Draws filled, shaded, stroked and glowing shapes on one cairo context. A shape is a function
 * that appends an outline to the current path, so the same shape can be replayed as often as a
 * drawing step needs. State changes sit between a save and a restore, but cairo does not save the
 * current path, so a path left over from earlier has to be cleared before a new one is built.
 */
#include "Pen.h"

#include <cmath>

namespace vhtools {

Pen::Pen(cairo_surface_t* target) : cr_(cairo_create(target)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Pen::~Pen() { cairo_destroy(cr_); }

void Pen::source(const Colour& c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Pen::fill(const PathFn& path, const Colour& c) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    path(cr_);
    source(c);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Pen::shaded(const PathFn& path, const Tone& tone, double rim, double lineWidth) {
    // Cairo stores path points already transformed, so the shifted path stays shifted after the
    // restore, while later line widths are unaffected.
    auto at = [&](double dx, double dy) {
        cairo_new_path(cr_);
        cairo_save(cr_);
        cairo_translate(cr_, dx, dy);
        path(cr_);
        cairo_restore(cr_);
    };
    cairo_save(cr_);
    // The outline goes first at twice its width so that only its outer half shows:
    // shapes made of several overlapping pieces (clouds, crystal clusters) then read
    // as one silhouette.
    if (lineWidth > 0) {
        at(0, 0);
        source(tone.line);
        cairo_set_line_width(cr_, 2 * lineWidth);
        cairo_stroke(cr_);
    }
    // The stroke consumed the path, so it is built again for the fill.
    at(0, 0);
    if (rim <= 0) {
        source(tone.base);
        cairo_fill(cr_);
    } else {
        // Light rim: the part of the shape that a copy moved away from the light does
        // not cover; shadow rim: the part that a copy moved towards it does not cover.
        const double lx = rim * 0.35, ly = rim;
        // With rim 4 on a tall rectangle, the top 4 units stay light, the bottom 4 stay in shade
        // and the middle gets the base colour.
        cairo_clip(cr_);
        source(tone.light);
        cairo_paint(cr_);
        at(lx, ly);
        source(tone.shade);
        cairo_fill(cr_);
        at(lx, ly);
        // This clip adds to the first one; without it the base fill would cover the light rim.
        cairo_clip(cr_);
        at(-lx, -ly);
        source(tone.base);
        cairo_fill(cr_);
    }
    cairo_new_path(cr_);
    cairo_restore(cr_);
}

void Pen::stroke(const PathFn& path, const Colour& c, double width) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    path(cr_);
    source(c);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void Pen::paint(const Colour& c) {
    cairo_save(cr_);
    source(c);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// The discs overlap, so opacity builds up towards the centre. Radius 40 with 4 rings gives discs
// of 40, 30, 20 and 10.
void Pen::glow(double cx, double cy, double radius, const Colour& c, int rings) {
    for (int i = 0; i < rings; ++i) {
        const double t = 1.0 - static_cast<double>(i) / rings;
        fill(circle(cx, cy, radius * t), c.withAlpha(c.a * 0.22));
    }
}

void Pen::clipped(const PathFn& path, const std::function<void()>& body) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    path(cr_);
    cairo_clip(cr_);
    body();
    cairo_restore(cr_);
}

Pen::PathFn Pen::rect(double x, double y, double w, double h) {
    return [=](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); };
}

Pen::PathFn Pen::roundRect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) {
        // Limits the corner radius to half the shorter side, so opposite arcs never overlap.
        const double rr = std::min(r, std::min(w, h) / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - rr, y + rr, rr, -M_PI / 2, 0);
        cairo_arc(cr, x + w - rr, y + h - rr, rr, 0, M_PI / 2);
        cairo_arc(cr, x + rr, y + h - rr, rr, M_PI / 2, M_PI);
        cairo_arc(cr, x + rr, y + rr, rr, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
}

// A unit circle is scaled only while the path is built, so a later stroke keeps an even width.
// Neither radius may be zero, because cairo rejects a scale it cannot invert.
Pen::PathFn Pen::ellipse(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

Pen::PathFn Pen::polygon(std::vector<Point> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        if (pts.empty()) return;
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_close_path(cr);
    };
}

Pen::PathFn Pen::blob(std::vector<Point> pts) {
    return [pts = std::move(pts)](cairo_t* cr) {
        const std::size_t n = pts.size();
        if (n < 3) return;
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (std::size_t i = 0; i < n; ++i) {
            const Point& p0 = pts[(i + n - 1) % n];
            const Point& p1 = pts[i];
            const Point& p2 = pts[(i + 1) % n];
            const Point& p3 = pts[(i + 2) % n];
            // Each control point lies a sixth of the distance between the neighbours away from its
            // end point. For x values 0, 6, 18, 24 the controls are 9 and 15.
            cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                           p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
        }
        cairo_close_path(cr);
    };
}

}  // namespace vhtools
