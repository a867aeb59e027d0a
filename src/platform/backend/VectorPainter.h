#pragma once

#include <cairo.h>

namespace vh {

class Graphics;

// Paints a Graphics command list with cairo under the context's current matrix: each fill
// group (the paths between two fill changes) is filled even-odd, then its paths are stroked
// with the line style in force where they were drawn. A thickness of 0 is a one-pixel
// hairline. Bitmap fills use the bitmap's pixels as a pattern.
class VectorPainter {
public:
    static void paint(cairo_t* cr, const Graphics& graphics);
};

}  // namespace vh
