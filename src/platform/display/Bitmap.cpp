#include "platform/display/Bitmap.h"

namespace vh {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, PixelSnapping snapping, bool smoothing)
    : bitmapData_(std::move(data)), pixelSnapping_(snapping), smoothing_(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    bitmapData_ = std::move(data);
    touch();
}

void Bitmap::setSmoothing(bool v) {
    smoothing_ = v;
    touch();
}

void Bitmap::setPixelSnapping(PixelSnapping v) {
    pixelSnapping_ = v;
    touch();
}

void Bitmap::addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const {
    if (bitmapData_ && bitmapData_->width() > 0) includeBounds(bitmapData_->rect(), m, out, any);
}

bool Bitmap::hitTestContent(double x, double y) const {
    return bitmapData_ && bitmapData_->rect().contains(x, y);
}

}  // namespace vh
