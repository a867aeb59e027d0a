#pragma once

#include <memory>

#include "platform/display/PixelBuffer.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PixelRounding.h"

namespace vh {

// Shows a PixelBuffer at (0, 0)..(width, height) of its own coordinates. Several bitmaps may
// share one PixelBuffer. Not a pointer target itself; a hit (by its box) goes to its
// container.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<PixelBuffer> data = nullptr, PixelRounding snapping = PixelRounding::autoSnap,
                    bool smoothing = false);

    const std::shared_ptr<PixelBuffer>& pixelBuffer() const { return pixelBuffer_; }
    void setPixelBuffer(std::shared_ptr<PixelBuffer> data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);
    PixelRounding pixelRounding() const { return pixelRounding_; }
    void setPixelRounding(PixelRounding v);

    void addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const override;
    bool hitTestContent(double x, double y) const override;
    bool isInteractive() const override { return false; }

private:
    std::shared_ptr<PixelBuffer> pixelBuffer_;
    PixelRounding pixelRounding_;
    bool smoothing_;
};

}  // namespace vh
