/*
 * Carries the six placement values between a Placement and a display object; since the object
 * normalises rotation, reading back may differ from what was written.
 */
#include "platform/timeline/Placement.h"

#include "platform/display/DisplayObject.h"

namespace vh {

void applyPlacement(DisplayObject& o, const Placement& p) {
    o.setX(p.x);
    o.setY(p.y);
    o.setScaleX(p.scaleX);
    o.setScaleY(p.scaleY);
    o.setRotation(p.rotation);
    o.setAlpha(p.alpha);
}

Placement placementOf(const DisplayObject& o) {
    return {o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation(), o.alpha()};
}

}  // namespace vh
