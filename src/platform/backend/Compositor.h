#pragma once

#include <cairo.h>

namespace vh {

class DisplayRenderer;
class FontLibrary;
struct CompositeRequest;

// Makes the picture of a composite: the subtree drawn by the software renderer, its
// filters applied (glow: a blurred, tinted copy of its alpha behind it, or inside it;
// blur), then multiplied by the alpha of its mask. The result is a premultiplied ARGB
// surface of request.deviceBounds whose device offset places it there; the caller destroys
// it. Cost: proportional to the picture's area times the blur passes.
class Compositor {
public:
    static cairo_surface_t* compose(const CompositeRequest& request, DisplayRenderer& tree, const FontLibrary* fonts);
    // A transparent surface covering `x, y, w, h` of the device.
    static cairo_surface_t* surfaceAt(int x, int y, int w, int h);
};

}  // namespace vh
