/*
 * Replays a recorded list of drawing commands onto a cairo context. The list is cut into groups
 * wherever the fill begins, changes or ends. Each group is walked twice, first to build one path
 * for its fill and then to stroke its lines, so lines lie over their own fill and later groups
 * cover earlier ones. The line style carries over from group to group, while the fill belongs to
 * one group.
 */
#include "platform/backend/VectorPainter.h"

#include <cmath>
#include <vector>

#include "platform/backend/PixelConvert.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Graphics.h"

namespace vh {

namespace {

using Cmd = GraphicsCommand;
using K = GraphicsCommand::Kind;

void setColor(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                          alpha);
}

// Draws a unit circle under a scaled context. The scale is undone before any stroking, so the line
// keeps an even width around the ellipse. Radii of zero are turned away first, because a zero
// scale would put the cairo context into an error state that stops all later drawing.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// ew and eh are whole corner widths and heights, so they are halved to radii and limited to half
// the side; eh of zero or less takes ew. With w = 100, h = 20, ew = 30 and eh = 0, rx is 15 and ry
// is min(15, 10) = 10.
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double ew, double eh) {
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2);
    double ry = std::min(std::abs(eh > 0 ? eh : ew) / 2, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Only the arcs are drawn explicitly: cairo_arc adds a line from the current point to its own
    // start, which makes the straight sides. The corners must therefore follow one another around
    // the shape.
    auto corner = [&](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(x + w - rx, y + ry, -M_PI / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, M_PI / 2);
    corner(x + rx, y + ry, M_PI);
    cairo_close_path(cr);
}

// Adds one geometry command to the current path; closeOpen closes open paths (fills).
void addGeometry(cairo_t* cr, const Cmd& c, bool& open, double& lastX, double& lastY) {
    const double* p = c.p;
    switch (c.kind) {
    case K::moveTo:
        cairo_move_to(cr, p[0], p[1]);
        open = true;
        lastX = p[0];
        lastY = p[1];
        break;
    case K::lineTo:
        // A new or just stroked path has no current point, so the segment starts from the last
        // remembered position.
        if (!cairo_has_current_point(cr)) cairo_move_to(cr, lastX, lastY);
        cairo_line_to(cr, p[0], p[1]);
        lastX = p[0];
        lastY = p[1];
        break;
    // Each cubic control point lies two thirds of the way from an end to the quadratic's control
    // point. For x going from 0 to 60 with control 30, they are 20 and 40.
    case K::curveTo: {
        if (!cairo_has_current_point(cr)) cairo_move_to(cr, lastX, lastY);
        double x0, y0;
        cairo_get_current_point(cr, &x0, &y0);
        // The quadratic curve as the cubic with the same shape.
        cairo_curve_to(cr, x0 + 2.0 / 3 * (p[0] - x0), y0 + 2.0 / 3 * (p[1] - y0), p[2] + 2.0 / 3 * (p[0] - p[2]),
                       p[3] + 2.0 / 3 * (p[1] - p[3]), p[2], p[3]);
        lastX = p[2];
        lastY = p[3];
        break;
    }
    case K::cubicCurveTo:
        if (!cairo_has_current_point(cr)) cairo_move_to(cr, lastX, lastY);
        cairo_curve_to(cr, p[0], p[1], p[2], p[3], p[4], p[5]);
        lastX = p[4];
        lastY = p[5];
        break;
    case K::drawRect:
        cairo_rectangle(cr, p[0], p[1], p[2], p[3]);
        lastX = p[0];
        lastY = p[1];
        break;
    case K::drawRoundRect:
        roundRectPath(cr, p[0], p[1], p[2], p[3], p[4], p[5]);
        lastX = p[0];
        lastY = p[1];
        break;
    case K::drawCircle:
        ellipsePath(cr, p[0], p[1], p[2], p[2]);
        lastX = p[0] + p[2];
        lastY = p[1];
        break;
    case K::drawEllipse:
        ellipsePath(cr, p[0] + p[2] / 2, p[1] + p[3] / 2, p[2] / 2, p[3] / 2);
        lastX = p[0];
        lastY = p[1];
        break;
    default:
        break;
    }
}

bool isGeometry(K k) {
    return k != K::beginFill && k != K::beginBitmapFill && k != K::endFill && k != K::lineStyle;
}

struct Fill {
    const Cmd* cmd = nullptr;  // beginFill or beginBitmapFill; null: no fill
};

// All shapes of the group go into a single path, so with the even-odd rule a rectangle inside
// another one cuts a hole. Line styles in the range are skipped here and handled by strokeGroup().
void fillGroup(cairo_t* cr, const Graphics::Commands& cmds, std::size_t begin, std::size_t end, const Cmd& fill) {
    cairo_new_path(cr);
    bool open = false;
    double lx = 0, ly = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const Cmd& c = cmds[i];
        if (!isGeometry(c.kind)) continue;
        if (c.kind == K::moveTo && open) cairo_close_path(cr);
        addGeometry(cr, c, open, lx, ly);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (fill.kind == K::beginFill) {
        setColor(cr, fill.color, fill.alpha);
        cairo_fill(cr);
        return;
    }
    // Without a usable bitmap nothing is painted, and the path is dropped.
    if (!fill.bitmap || fill.bitmap->width() <= 0 || fill.bitmap->height() <= 0) {
        cairo_new_path(cr);
        return;
    }
    cairo_surface_t* s = PixelConvert::premultipliedSurface(fill.bitmap->image());
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(s);
    const Matrix& m = fill.matrix;
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    // Cairo's pattern matrix goes from shape to bitmap, the reverse of the command's matrix. With
    // a bitmap drawn at twice its size, x = 100 in the shape must read column 50, so the scale of
    // 2 becomes 0.5.
    if (cairo_matrix_invert(&cm) == CAIRO_STATUS_SUCCESS) cairo_pattern_set_matrix(pat, &cm);
    cairo_pattern_set_extend(pat, fill.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pat, fill.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, and the pattern to the surface, so both
    // can be given up here.
    cairo_pattern_destroy(pat);
    cairo_surface_destroy(s);
}

// Strokes and empties the current path. With no style, or a NaN width, the path is only discarded,
// so it cannot leak into the next stroke.
void stroke(cairo_t* cr, const Cmd* style) {
    if (!style || std::isnan(style->p[0])) {
        cairo_new_path(cr);
        return;
    }
    double width = style->p[0];
    if (width <= 0) {
        // A hairline is one device pixel whatever the scale.
        double ux = 1, uy = 0;
        // At a scale of 4, the distance (1, 0) becomes (0.25, 0), giving a width of 0.25 units,
        // which is one pixel again.
        cairo_device_to_user_distance(cr, &ux, &uy);
        width = std::hypot(ux, uy);
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, style->color, style->alpha);
    cairo_stroke(cr);
}

// style is a reference because the last line style met in this group is the one the next group
// starts with.
void strokeGroup(cairo_t* cr, const Graphics::Commands& cmds, std::size_t begin, std::size_t end, const Cmd*& style) {
    cairo_new_path(cr);
    bool open = false;
    double lx = 0, ly = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const Cmd& c = cmds[i];
        if (c.kind == K::lineStyle) {
            // A style change in mid-line strokes what was drawn so far in the old style. Stroking
            // empties the path, so the current point is saved first and restored after, letting
            // the line go on from the same place in the new style.
            double x = lx, y = ly;
            bool had = cairo_has_current_point(cr);
            if (had) cairo_get_current_point(cr, &x, &y);
            stroke(cr, style);
            style = &c;
            if (had) cairo_move_to(cr, x, y);
            continue;
        }
        if (isGeometry(c.kind)) addGeometry(cr, c, open, lx, ly);
    }
    stroke(cr, style);
}

}  // namespace

void VectorPainter::paint(cairo_t* cr, const Graphics& graphics) {
    const auto& cmds = graphics.commands();
    const Cmd* style = nullptr;
    const Cmd* fill = nullptr;
    std::size_t groupBegin = 0;
    auto flush = [&](std::size_t end) {
        // Strokes start from the style in force at the group's start.
        const Cmd* styleAtStart = style;
        if (fill) fillGroup(cr, cmds, groupBegin, end, *fill);
        style = styleAtStart;
        strokeGroup(cr, cmds, groupBegin, end, style);
    };
    // Saving and restoring keeps the colour, line width and fill rule set here from reaching the
    // caller. The path is not part of that state, but each group ends with it empty.
    cairo_save(cr);
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        K k = cmds[i].kind;
        if (k == K::beginFill || k == K::beginBitmapFill || k == K::endFill) {
            // The group is drawn before the fill changes, since its commands belong to the old
            // fill. The next group starts after the fill command itself.
            flush(i);
            fill = k == K::endFill ? nullptr : &cmds[i];
            groupBegin = i + 1;
        }
    }
    // Draws the last group, which no later fill command closes; a drawing that never ends its fill
    // is still filled.
    flush(cmds.size());
    cairo_restore(cr);
}

}  // namespace vh
