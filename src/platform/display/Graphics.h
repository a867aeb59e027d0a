#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/display/GraphicsCommand.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace vh {

class PixelBuffer;

// A retained list of vector drawing commands, owned by a Shape or a Sprite and read by the
// renderer (commands(); see GraphicsCommand for their meaning). Every change bumps
// version(), whose values are unique across all Graphics, so a renderer may cache a
// rasterisation per (Graphics, version).
//
// Bounds and hit tests flatten curves into line segments once per version (cached), so
// repeated queries cost a pass over the flattened geometry. Fills use the even-odd rule: a
// point is inside when a ray from it crosses the fill's paths an odd number of times.
class Graphics {
public:
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    void beginBitmapFill(std::shared_ptr<PixelBuffer> bitmap, const Matrix* matrix = nullptr, bool repeat = true,
                         bool smooth = false);
    void endFill();
    // thickness NaN (or a call without arguments) switches strokes off.
    void lineStyle(double thickness, std::uint32_t color = 0, double alpha = 1);
    void lineStyle();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double anchorX, double anchorY);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);
    // A polyline through the points (moveTo the first, lineTo the others); closed means a
    // lineTo back to the first point.
    void drawPath(const std::vector<Point>& points, bool closed = true);

    using Commands = std::vector<GraphicsCommand, PoolAllocator<GraphicsCommand>>;
    const Commands& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    std::uint64_t version() const { return version_; }

    // Whether any fill or stroke covers something (bounds() is meaningful).
    bool drawsAnything() const;
    // Bounds of what is drawn (fills and stroked paths), with or without the stroke
    // thickness; empty when nothing is drawn.
    Rectangle bounds(bool withStrokes = true) const;
    // Whether (x, y) is inside a fill (even-odd) or within half a stroke's thickness of a
    // stroked path. Alpha 0 fills count.
    bool hitTest(double x, double y) const;

private:
    struct Geometry;
    void push(GraphicsCommand c);
    const Geometry& geometry() const;

    Commands commands_;
    std::uint64_t version_;
    mutable std::unique_ptr<Geometry> geometry_;
    mutable std::uint64_t geometryVersion_ = 0;
};

}  // namespace vh
