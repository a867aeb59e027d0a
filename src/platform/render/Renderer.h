#pragma once

#include <cstdint>

#include "platform/display/BitmapFilter.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace vh {

class PixelBuffer;
class DisplayObject;
class DisplayRenderer;
class Graphics;
class TextField;

// A subtree that must be drawn as one picture and then combined: masked by a shape, or
// filtered (glow, blur). The renderer draws `object` without its mask and filters through
// DisplayRenderer::renderIsolated, applies them, and puts the result on its target.
struct CompositeRequest {
    const DisplayObject* object = nullptr;
    // The parent's device transform and colour transform (the object's own placement and
    // colour are applied by renderIsolated).
    Matrix parentMatrix;
    ColorTransform parentColor;
    // The mask to apply (null for none) and its device transform.
    const DisplayObject* mask = nullptr;
    Matrix maskMatrix;
    const FilterList* filters = nullptr;
    // Where the picture lands on the target, filters included, clipped to the target; the
    // request is only made when this is not empty.
    Rectangle deviceBounds;
    // Changes whenever anything that the picture shows changes (content, colour, mask,
    // placement other than a move by whole device pixels): a renderer may reuse its last
    // picture, placed at deviceBounds, while it is the same.
    std::uint64_t signature = 0;
    // The device scale at which filter sizes (in stage units) are measured.
    double deviceScaleX = 1;
    double deviceScaleY = 1;
};

// What the display tree is drawn through. Coordinates are the target's pixels ("device");
// every matrix maps the item's own coordinates to them. Colour transforms come with the
// object's alpha folded into alphaMultiplier. Calls come from DisplayRenderer, bottom first.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The device pixels the target covers (an offscreen part of a picture may start
    // elsewhere than at 0, 0).
    virtual Rectangle targetBounds() const = 0;

    virtual void drawGraphics(const Graphics& graphics, const Matrix& m, const ColorTransform& ct) = 0;
    virtual void drawText(const TextField& text, const Matrix& m, const ColorTransform& ct) = 0;
    virtual void drawBitmap(const PixelBuffer& bitmap, const Matrix& m, const ColorTransform& ct,
                            bool smoothing) = 0;
    // Clips what follows to the intersection with the current clip, until the matching pop.
    virtual void pushClipRect(const Rectangle& deviceRect) = 0;
    virtual void popClipRect() = 0;
    virtual void drawComposite(const CompositeRequest& request, DisplayRenderer& tree) = 0;
};

}  // namespace vh
