/*
 * Answers bounds and hit tests from the sprite's own drawing, and pointer region tests from its
 * hit area.
 */
#include "platform/display/Sprite.h"

namespace vh {

void Sprite::setHitArea(Ref<Sprite> area) {
    if (area.get() == this) return;
    hitArea_ = std::move(area);
}

void Sprite::addContentBounds(const Matrix& m, bool withStrokes, Rectangle& out, bool& any) const {
    if (graphics_.drawsAnything()) includeBounds(graphics_.bounds(withStrokes), m, out, any);
}

// False without a hit area; the point is passed on in global coordinates.
bool Sprite::hitsPointerRegion(const Point& global) const {
    return hitArea_ && hitArea_->hitsPoint(global.x, global.y, true);
}

bool Sprite::hitTestContent(double x, double y) const { return graphics_.hitTest(x, y); }

}  // namespace vh
