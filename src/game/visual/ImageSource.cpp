/*
 * Picture requests go to one installed function, with a freshly drawn red square standing in when
 * there is none or it returns null.
 */
#include "game/visual/ImageSource.h"

#include "platform/display/Shape.h"

namespace varnholt {

namespace {
constexpr double PLACEHOLDER_SIDE = 32;
constexpr std::uint32_t PLACEHOLDER_RED = 0xFF0000;

vh::Ref<vh::DisplayObject> placeholder() {
    auto shape = vh::make<vh::Shape>();
    shape->graphics().beginFill(PLACEHOLDER_RED);
    shape->graphics().drawRect(0, 0, PLACEHOLDER_SIDE, PLACEHOLDER_SIDE);
    shape->graphics().endFill();
    return shape;
}
}  // namespace

ImageSource::Source& ImageSource::source() {
    static Source s;
    return s;
}

vh::Ref<vh::DisplayObject> ImageSource::getImage(const std::string& key) {
    // An empty function tests false, which is the state at start and after reset.
    if (auto& s = source()) {
        if (auto image = s(key)) return image;
    }
    return placeholder();
}

void ImageSource::install(Source s) { source() = std::move(s); }

void ImageSource::reset() { source() = nullptr; }

}  // namespace varnholt
