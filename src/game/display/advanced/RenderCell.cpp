/*
 * Keeps at most one live pixel buffer per cell: show disposes the old one before taking the new
 * one, and release leaves none.
 */
#include "game/display/advanced/RenderCell.h"

namespace varnholt {

RenderCell::RenderCell() : bmO(vh::make<vh::Bitmap>()) {}

void RenderCell::show(std::shared_ptr<vh::PixelBuffer> data) {
    if (bmO->pixelBuffer()) bmO->pixelBuffer()->dispose();
    bmO->setPixelBuffer(std::move(data));
    if (bmO->parent() != this) addChild(bmO);
}

void RenderCell::release() {
    if (bmO->pixelBuffer()) bmO->pixelBuffer()->dispose();
    bmO->setPixelBuffer(nullptr);
}

}  // namespace varnholt
