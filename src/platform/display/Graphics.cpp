/*
 * Drawing calls append commands to a list and give the object a new version number; nothing is
 * flattened at that moment. The first bounds or hit query after a change replays the list with a
 * pen, a fill state and a stroke state, and stores the resulting polygons and polylines with their
 * bounding boxes. Later queries reuse that result until the version differs. Because const queries
 * fill this cache, they write to the object, and the version counter is a plain variable shared by
 * all instances.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/PixelBuffer.h"

namespace vh {

namespace {
// Starts at 1 so that no object has version 0, the value geometryVersion_ holds before the first
// build.
std::uint64_t nextGraphicsVersion = 1;
constexpr double PI = std::numbers::pi;

// One segment per 4 units of length, kept within 4..64: a length of 100 gives 25 segments, 10
// gives 4 and 1000 gives 64.
int segmentsFor(double length) { return std::clamp(static_cast<int>(length / 4), 4, 64); }

// Appends to out, so callers clear it first. PI * (rx + ry) approximates the perimeter: a circle
// of radius 20 has about 125.7, hence 31 points. The first point is not repeated at the end;
// closedShape does that for strokes.
void ellipsePoints(double cx, double cy, double rx, double ry, std::vector<Point>& out) {
    int n = segmentsFor(PI * (std::abs(rx) + std::abs(ry)));
    for (int i = 0; i < n; ++i) {
        double t = 2 * PI * i / n;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

// Squared distance from p to the segment a-b. Clamping t to 0..1 makes points beyond an end
// measure to that end, and a segment of zero length measures to a instead of dividing by zero.
double segmentDistance2(const Point& p, const Point& a, const Point& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}
}  // namespace

// The drawing flattened into polygons (fills, implicitly closed) and polylines (strokes), all
// their points in one array; kept in the block pools and refilled in place when the drawing
// changes.
struct Graphics::Geometry final : Pooled {
    template <class T>
    using Array = std::vector<T, PoolAllocator<T>>;
    // Points [first, first + count) of `points`. A fill's polygons are next to each other,
    // in drawing order.
    struct Polygon {
        // fill is the zero-based number of the fill the polygon belongs to; hitTest compares it
        // between neighbours to see where a fill ends.
        std::uint32_t first, count, fill;
    };
    struct Stroke {
        std::uint32_t first, count;
        double halfWidth;
    };
    Array<Point> points;
    Array<Polygon> polygons;
    Array<Stroke> strokes;
    std::uint32_t fills = 0;
    // bare encloses the flattened points of fills and strokes alike; stroked also pads stroke
    // points by their half width. Both mean something only when any is true.
    Rectangle bare, stroked;
    bool any = false;

    void clear() {
        points.clear();
        polygons.clear();
        strokes.clear();
        fills = 0;
        bare = stroked = {};
        any = false;
    }
    template <class Points>
    std::uint32_t add(const Points& pts) {
        const auto first = static_cast<std::uint32_t>(points.size());
        points.insert(points.end(), pts.begin(), pts.end());
        return first;
    }
    // Needs fills to be at least 1, or fills - 1 would wrap. This holds because polygons are added
    // only while filling, and filling is switched on together with ++fills.
    void addPolygon(const std::vector<Point>& pts) {
        polygons.push_back({add(pts), static_cast<std::uint32_t>(pts.size()), fills - 1});
    }
    void addStroke(const std::vector<Point>& pts, double halfWidth) {
        strokes.push_back({add(pts), static_cast<std::uint32_t>(pts.size()), halfWidth});
    }
};

Graphics::Graphics() : version_(nextGraphicsVersion++) {}
// Defined here because destroying the unique_ptr member needs the complete Geometry type, which
// only this file defines.
Graphics::~Graphics() = default;

void Graphics::push(GraphicsCommand c) {
    commands_.push_back(std::move(c));
    version_ = nextGraphicsVersion++;
}

// The flattened geometry is left in place: geometry() ignores it while the list is empty, and the
// next build reuses its storage.
void Graphics::clear() {
    commands_.clear();
    version_ = nextGraphicsVersion++;
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    GraphicsCommand c;
    c.kind = GraphicsCommand::Kind::beginFill;
    c.color = color & 0xFFFFFF;
    // NaN is tested separately because clamp's comparisons would not turn it into a number; it
    // counts as opaque.
    c.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    push(std::move(c));
}

void Graphics::beginBitmapFill(std::shared_ptr<PixelBuffer> bitmap, const Matrix* matrix, bool repeat, bool smooth) {
    GraphicsCommand c;
    c.kind = GraphicsCommand::Kind::beginBitmapFill;
    c.bitmap = std::move(bitmap);
    if (matrix) c.matrix = *matrix;
    c.repeat = repeat;
    c.smooth = smooth;
    push(std::move(c));
}

void Graphics::endFill() {
    GraphicsCommand c;
    c.kind = GraphicsCommand::Kind::endFill;
    push(std::move(c));
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    GraphicsCommand c;
    c.kind = GraphicsCommand::Kind::lineStyle;
    // NaN must survive here as the mark for "no stroke", which is why this command is not built
    // through command(), where it would become 0.
    c.p[0] = std::isnan(thickness) ? thickness : std::clamp(thickness, 0.0, 255.0);
    c.color = color & 0xFFFFFF;
    c.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    push(std::move(c));
}

void Graphics::lineStyle() { lineStyle(std::nan("")); }

namespace {
// Replaces NaN and infinities by 0 so that flattening starts from finite coordinates. The callers
// pass at most six values, the number a cubic curve needs.
GraphicsCommand command(GraphicsCommand::Kind k, std::initializer_list<double> values) {
    GraphicsCommand c;
    c.kind = k;
    int i = 0;
    for (double v : values) c.p[i++] = std::isfinite(v) ? v : 0;
    return c;
}
}  // namespace

void Graphics::moveTo(double x, double y) { push(command(GraphicsCommand::Kind::moveTo, {x, y})); }
void Graphics::lineTo(double x, double y) { push(command(GraphicsCommand::Kind::lineTo, {x, y})); }

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    push(command(GraphicsCommand::Kind::curveTo, {cx, cy, ax, ay}));
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    push(command(GraphicsCommand::Kind::cubicCurveTo, {c1x, c1y, c2x, c2y, ax, ay}));
}

void Graphics::drawRect(double x, double y, double w, double h) {
    push(command(GraphicsCommand::Kind::drawRect, {x, y, w, h}));
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // Has to happen before command(), which would turn the NaN into 0 and lose the request for
    // equal radii.
    if (std::isnan(eh)) eh = ew;
    push(command(GraphicsCommand::Kind::drawRoundRect, {x, y, w, h, ew, eh}));
}

void Graphics::drawCircle(double x, double y, double r) { push(command(GraphicsCommand::Kind::drawCircle, {x, y, r})); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    push(command(GraphicsCommand::Kind::drawEllipse, {x, y, w, h}));
}

void Graphics::drawPath(const std::vector<Point>& points, bool closed) {
    if (points.empty()) return;
    moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x, points[i].y);
    // With two points a closing line would only retrace the first one, so it is left out.
    if (closed && points.size() > 2) lineTo(points[0].x, points[0].y);
}

// Returns the cached geometry, rebuilding it in place when stale; the reference's contents
// therefore change with the first query after a later drawing call.
const Graphics::Geometry& Graphics::geometry() const {
    // Most containers draw nothing of their own: they need no geometry of their own either.
    static const Geometry nothing;
    if (commands_.empty()) return nothing;
    if (geometry_ && geometryVersion_ == version_) return *geometry_;
    if (!geometry_) geometry_ = std::make_unique<Geometry>();
    Geometry& g = *geometry_;
    g.clear();

    using K = GraphicsCommand::Kind;
    bool filling = false;
    // NaN means that no stroke is active.
    double half = std::nan("");
    Point pen;
    // Scratch paths, kept between builds (geometry is built on one thread at a time per
    // thread, and never from inside itself).
    thread_local std::vector<Point> path, stroke, pts;
    path.clear();
    stroke.clear();
    pts.clear();

    // Uses the half width current at the time of the flush, so a style change must flush before it
    // assigns half. A single point makes no line and is dropped.
    auto flushStroke = [&] {
        if (stroke.size() >= 2) g.addStroke(stroke, half);
        stroke.clear();
    };
    // Ends the current subpath. Fewer than three points enclose no area, so such a path adds no
    // polygon, though its stroke may still count.
    auto flushPath = [&] {
        if (filling && path.size() >= 3) g.addPolygon(path);
        path.clear();
        flushStroke();
    };
    // The pen position is added only when a line really starts from it, so a moveTo alone leaves
    // no geometry. After a style change in mid-path the new stroke begins at the pen while the
    // fill path carries on.
    auto to = [&](const Point& p) {
        if (filling) {
            if (path.empty()) path.push_back(pen);
            path.push_back(p);
        }
        if (!std::isnan(half)) {
            if (stroke.empty()) stroke.push_back(pen);
            stroke.push_back(p);
        }
        pen = p;
    };
    // Pending lines are flushed first to keep drawing order. The polygon is stored before the
    // first point is repeated, since fills close implicitly but strokes need the explicit closing
    // segment. The pen ends on the shape's first point.
    auto closedShape = [&](std::vector<Point>& pts) {
        flushPath();
        if (pts.empty()) return;
        if (filling && pts.size() >= 3) g.addPolygon(pts);
        if (!std::isnan(half)) {
            pts.push_back(pts.front());
            g.addStroke(pts, half);
        }
        pen = pts.front();
    };

    for (const GraphicsCommand& c : commands_) {
        const double* p = c.p;
        switch (c.kind) {
        case K::beginFill:
        case K::beginBitmapFill:
            // The pending path belongs to the previous fill, so it must be stored before the fill
            // number goes up.
            flushPath();
            filling = true;
            ++g.fills;
            break;
        case K::endFill:
            flushPath();
            filling = false;
            break;
        case K::lineStyle:
            // Only the stroke is flushed; the fill path continues across style changes.
            flushStroke();
            // Strokes thinner than 1 count as 1 wide, so thickness 0 gives a half width of 0.5.
            half = std::isnan(p[0]) ? p[0] : std::max(p[0], 1.0) / 2;
            break;
        case K::moveTo:
            flushPath();
            pen = {p[0], p[1]};
            break;
        case K::lineTo:
            to({p[0], p[1]});
            break;
        case K::curveTo: {
            // A copy, because to() moves the pen with every segment while the formula needs the
            // original start.
            Point a = pen;
            // The length of the control polygon is never shorter than the curve. From (0,0) with
            // control (30,40) and anchor (60,0) it is 50 + 50 = 100, giving 25 segments.
            int n = segmentsFor(std::hypot(p[0] - a.x, p[1] - a.y) + std::hypot(p[2] - p[0], p[3] - p[1]));
            for (int i = 1; i <= n; ++i) {
                double t = double(i) / n, u = 1 - t;
                to({u * u * a.x + 2 * u * t * p[0] + t * t * p[2], u * u * a.y + 2 * u * t * p[1] + t * t * p[3]});
            }
            break;
        }
        case K::cubicCurveTo: {
            Point a = pen;
            int n = segmentsFor(std::hypot(p[0] - a.x, p[1] - a.y) + std::hypot(p[2] - p[0], p[3] - p[1]) +
                                std::hypot(p[4] - p[2], p[5] - p[3]));
            for (int i = 1; i <= n; ++i) {
                double t = double(i) / n, u = 1 - t;
                double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
                to({b0 * a.x + b1 * p[0] + b2 * p[2] + b3 * p[4], b0 * a.y + b1 * p[1] + b2 * p[3] + b3 * p[5]});
            }
            break;
        }
        case K::drawRect:
            pts = {{p[0], p[1]}, {p[0] + p[2], p[1]}, {p[0] + p[2], p[1] + p[3]}, {p[0], p[1] + p[3]}};
            closedShape(pts);
            break;
        case K::drawRoundRect: {
            double w = p[2], h = p[3];
            // Radii are half the ellipse size, limited to half the side: with w = 100, ew = 20
            // gives rx = 10 and ew = 300 gives 50. The next line turns negative sizes into an
            // ordered box.
            double rx = std::min(std::abs(p[4]) / 2, std::abs(w) / 2), ry = std::min(std::abs(p[5]) / 2, std::abs(h) / 2);
            double l = std::min(p[0], p[0] + w), t = std::min(p[1], p[1] + h), r = l + std::abs(w), b = t + std::abs(h);
            pts.clear();
            // Corner centres in order of growing angle: (right, bottom), (left, bottom), (left,
            // top), (right, top). Each quarter gets 9 points including both its ends, 36 in total,
            // and the straight sides arise from joining one quarter's end to the next one's start.
            const double cx[4] = {r - rx, l + rx, l + rx, r - rx}, cy[4] = {b - ry, b - ry, t + ry, t + ry};
            for (int q = 0; q < 4; ++q)
                for (int i = 0; i <= 8; ++i) {
                    double a = PI / 2 * (q + i / 8.0);
                    pts.push_back({cx[q] + rx * std::cos(a), cy[q] + ry * std::sin(a)});
                }
            closedShape(pts);
            break;
        }
        case K::drawCircle:
            pts.clear();
            ellipsePoints(p[0], p[1], p[2], p[2], pts);
            closedShape(pts);
            break;
        case K::drawEllipse:
            pts.clear();
            // Converts the box to centre and radii: (30, 30, 40, 40) is the circle of radius 20
            // around (50, 50).
            ellipsePoints(p[0] + p[2] / 2, p[1] + p[3] / 2, p[2] / 2, p[3] / 2, pts);
            closedShape(pts);
            break;
        }
    }
    // Stores a last path that no endFill or moveTo has ended.
    flushPath();

    // The first point replaces the rectangle instead of joining it, so the default rectangle does
    // not pull the bounds towards itself.
    auto grow = [&](Rectangle& r, double lx, double ty, double rx, double by) {
        if (!g.any) {
            r = {lx, ty, rx - lx, by - ty};
            return;
        }
        double l = std::min(r.left(), lx), t = std::min(r.top(), ty);
        double rr = std::max(r.right(), rx), b = std::max(r.bottom(), by);
        r = {l, t, rr - l, b - t};
    };
    auto addPoint = [&](const Point& q, double pad) {
        bool first = !g.any;
        grow(g.bare, q.x, q.y, q.x, q.y);
        if (first) g.stroked = g.bare;
        grow(g.stroked, q.x - pad, q.y - pad, q.x + pad, q.y + pad);
        // Set only after both rectangles have grown, since grow() reads it to recognise the first
        // point. A line from (10,10) to (20,10) of thickness 4 gives bare 10..20 by 10..10 and
        // stroked 8..22 by 8..12.
        g.any = true;
    };
    for (const auto& poly : g.polygons)
        for (std::uint32_t i = 0; i < poly.count; ++i) addPoint(g.points[poly.first + i], 0);
    for (const auto& s : g.strokes)
        for (std::uint32_t i = 0; i < s.count; ++i) addPoint(g.points[s.first + i], s.halfWidth);
    // Recorded last, so a build cut short by an exception is not taken for a valid cache.
    geometryVersion_ = version_;
    return g;
}

bool Graphics::drawsAnything() const { return geometry().any; }

Rectangle Graphics::bounds(bool withStrokes) const {
    const Geometry& g = geometry();
    if (!g.any) return {};
    return withStrokes ? g.stroked : g.bare;
}

bool Graphics::hitTest(double x, double y) const {
    const Geometry& g = geometry();
    if (!g.any) return false;
    // The padded box contains the bare one, so this early exit suits fills and strokes alike.
    const Rectangle& b = g.stroked;
    if (x < b.left() || x > b.right() || y < b.top() || y > b.bottom()) return false;
    Point pt{x, y};
    // Even-odd within each fill: the polygons of one fill are next to each other.
    bool inside = false;
    for (std::size_t k = 0; k < g.polygons.size(); ++k) {
        const auto& poly = g.polygons[k];
        const Point* q = &g.points[poly.first];
        const std::size_t n = poly.count;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = q[i];
            const Point& c = q[j];
            // Counts edges crossed by a ray towards larger x. The strict test on both ends counts
            // a shared vertex once and skips horizontal edges, so the division never has a zero
            // divisor. With squares 0..10 and 3..7 in one fill, (5,5) crosses at 7 and 10 and is
            // outside; (1,5) crosses at 3, 7 and 10 and is inside.
            if ((a.y > y) != (c.y > y) && x < (c.x - a.x) * (y - a.y) / (c.y - a.y) + a.x) inside = !inside;
        }
        const bool fillEnds = k + 1 == g.polygons.size() || g.polygons[k + 1].fill != poly.fill;
        if (fillEnds) {
            if (inside) return true;
            // Parity restarts for each fill, so overlapping fills do not cut holes in each other.
            inside = false;
        }
    }
    // Compares squared distances, which avoids a square root; the area hit around a line's ends is
    // therefore round.
    for (const auto& s : g.strokes) {
        const Point* q = &g.points[s.first];
        for (std::size_t i = 1; i < s.count; ++i)
            if (segmentDistance2(pt, q[i - 1], q[i]) <= s.halfWidth * s.halfWidth) return true;
    }
    return false;
}

}  // namespace vh
