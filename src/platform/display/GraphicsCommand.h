#pragma once

#include <cstdint>
#include <memory>

#include "platform/geom/Matrix.h"

namespace vh {

class PixelBuffer;

// One recorded drawing command of a Graphics, as the renderer reads it.
//
// Meaning, in list order:
// - beginFill / beginBitmapFill start a fill that covers every path drawn until endFill, the
//   next begin*Fill or clear; each path is closed implicitly. Fills use the even-odd rule.
// - lineStyle sets the stroke for the commands that follow (thickness 0 = hairline of one
//   pixel; a NaN thickness = no stroke).
// - moveTo starts a new path at p[0],p[1]; lineTo (p[0],p[1]), curveTo (control p[0],p[1],
//   anchor p[2],p[3]), cubicCurveTo (controls p[0..3], anchor p[4],p[5]) extend it.
// - drawRect (x, y, w, h), drawRoundRect (x, y, w, h, ellipseWidth, ellipseHeight),
//   drawCircle (cx, cy, r), drawEllipse (x, y, w, h) are closed paths of their own; the pen
//   is left at their first point (x, y; for a circle (cx + r, cy)).
struct GraphicsCommand {
    enum class Kind {
        beginFill,
        beginBitmapFill,
        endFill,
        lineStyle,
        moveTo,
        lineTo,
        curveTo,
        cubicCurveTo,
        drawRect,
        drawRoundRect,
        drawCircle,
        drawEllipse,
    };
    Kind kind = Kind::endFill;
    double p[6] = {0, 0, 0, 0, 0, 0};
    // beginFill and lineStyle: 0xRRGGBB and alpha 0..1; lineStyle: thickness in p[0].
    std::uint32_t color = 0;
    double alpha = 1;
    // beginBitmapFill: the bitmap, its placement in shape coordinates, tiling and smoothing.
    std::shared_ptr<PixelBuffer> bitmap;
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
};

}  // namespace vh
