#include "game/display/advanced/RenderCell.h"

namespace varnholt {

RenderCell::RenderCell() : bmO(vh::make<vh::Bitmap>()) {}

void RenderCell::show(std::shared_ptr<vh::BitmapData> data) {
    if (bmO->bitmapData()) bmO->bitmapData()->dispose();
    bmO->setBitmapData(std::move(data));
    if (bmO->parent() != this) addChild(bmO);
}

void RenderCell::release() {
    if (bmO->bitmapData()) bmO->bitmapData()->dispose();
    bmO->setBitmapData(nullptr);
}

}  // namespace varnholt
