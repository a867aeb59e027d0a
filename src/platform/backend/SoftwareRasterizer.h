#pragma once

#include <memory>

#include "platform/display/BitmapRasterizer.h"
#include "platform/render/DisplayRenderer.h"

namespace vh {

class FontLibrary;

// PixelBuffer::draw without a window: the object is drawn by the software renderer (cairo
// for shapes, SDL_ttf for texts, bitmaps blended) over the bitmap's pixels. Hit zones are
// left out. Cost: proportional to the bitmap's area and the object's content.
class SoftwareRasterizer : public BitmapRasterizer {
public:
    explicit SoftwareRasterizer(std::shared_ptr<const FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    void draw(PixelBuffer& target, const DisplayObject& source, const Matrix& matrix,
              const ColorTransform* colorTransform, bool smoothing) override;

private:
    std::shared_ptr<const FontLibrary> fonts_;
    DisplayRenderer tree_;
};

}  // namespace vh
