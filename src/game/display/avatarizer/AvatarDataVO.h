#pragma once

#include <memory>

#include "platform/display/PixelBuffer.h"

namespace varnholt {

// One rendered frame of an animated object: its picture (transparent background) and where
// the picture's top-left corner lies in the object's own coordinates at scale 1.
struct AvatarDataVO {
    std::shared_ptr<vh::PixelBuffer> data;
    double x = 0;
    double y = 0;
};

}  // namespace varnholt
