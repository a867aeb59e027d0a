#pragma once

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PixelSnapping.h"

namespace vh {

// Shows a BitmapData at (0, 0)..(width, height) of its own coordinates. Several bitmaps may
// share one BitmapData. Not a pointer target itself; a hit (by its box) goes to its
// container.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, PixelSnapping snapping = PixelSnapping::autoSnap,
                    bool smoothing = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);
    PixelSnapping pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(PixelSnapping v);

    void addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const override;
    bool hitTestContent(double x, double y) const override;
    bool isInteractive() const override { return false; }

private:
    std::shared_ptr<BitmapData> bitmapData_;
    PixelSnapping pixelSnapping_;
    bool smoothing_;
};

}  // namespace vh
