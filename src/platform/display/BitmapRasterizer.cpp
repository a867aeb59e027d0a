/*
 * Keeps the one installed rasteriser in a function-local static, made on first use.
 */
#include "platform/display/BitmapRasterizer.h"

namespace vh {

namespace {
std::shared_ptr<BitmapRasterizer>& installed() {
    static std::shared_ptr<BitmapRasterizer> r;
    return r;
}
}  // namespace

std::shared_ptr<BitmapRasterizer> BitmapRasterizer::install(std::shared_ptr<BitmapRasterizer> r) {
    std::shared_ptr<BitmapRasterizer> old = std::move(installed());
    installed() = std::move(r);
    return old;
}

// Borrowed pointer: null when none is installed, and not to be kept across an install().
BitmapRasterizer* BitmapRasterizer::current() { return installed().get(); }

}  // namespace vh
