#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace varnholt {

// One cell of a tiled display: a container showing one bitmap of the world's rendering.
class RenderCell : public vh::Sprite {
public:
    RenderCell();
    // Shows new pixels and frees the old ones.
    void show(std::shared_ptr<vh::PixelBuffer> data);
    // Frees the pixels.
    void release();

    vh::Ref<vh::Bitmap> bmO;
};

}  // namespace varnholt
