#pragma once

#include <memory>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"

namespace vh {

class PixelBuffer;
class DisplayObject;

// The hook through which PixelBuffer::draw renders a display object into pixels. The render
// backend installs one at start-up; tests may install fakes. Called on the game thread.
class BitmapRasterizer {
public:
    virtual ~BitmapRasterizer() = default;
    // Draws source through matrix (and colorTransform when not null) over target's pixels,
    // then calls target.touch().
    virtual void draw(PixelBuffer& target, const DisplayObject& source, const Matrix& matrix,
                      const ColorTransform* colorTransform, bool smoothing) = 0;

    // Installs the rasteriser (null removes it); returns the previous one.
    static std::shared_ptr<BitmapRasterizer> install(std::shared_ptr<BitmapRasterizer> r);
    static BitmapRasterizer* current();
};

}  // namespace vh
