/*
 * Holds a shared pixel buffer and the way to draw it; each setter calls touch(), so the bitmap
 * gets a new display version.
 */
#include "platform/display/Bitmap.h"

namespace vh {

Bitmap::Bitmap(std::shared_ptr<PixelBuffer> data, PixelRounding snapping, bool smoothing)
    : pixelBuffer_(std::move(data)), pixelRounding_(snapping), smoothing_(smoothing) {}

void Bitmap::setPixelBuffer(std::shared_ptr<PixelBuffer> data) {
    pixelBuffer_ = std::move(data);
    touch();
}

void Bitmap::setSmoothing(bool v) {
    smoothing_ = v;
    touch();
}

void Bitmap::setPixelRounding(PixelRounding v) {
    pixelRounding_ = v;
    touch();
}

void Bitmap::addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const {
    // A missing or zero-width buffer adds nothing, which keeps an empty bitmap from stretching its
    // parent's bounds to its origin.
    if (pixelBuffer_ && pixelBuffer_->width() > 0) includeBounds(pixelBuffer_->rect(), m, out, any);
}

bool Bitmap::hitTestContent(double x, double y) const {
    return pixelBuffer_ && pixelBuffer_->rect().contains(x, y);
}

}  // namespace vh
