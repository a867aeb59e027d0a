#pragma once

#include "platform/geom/Rectangle.h"

namespace varnholt {

class CollisionClip;

// One side contact gathered for push resolution: the other zone and the overlap of the two
// boxes when the contact was found.
struct CollisionEffectVO {
    CollisionEffectVO(CollisionClip* clip, const vh::Rectangle& colZone) : clip(clip), colZone(colZone) {}

    CollisionClip* clip;
    vh::Rectangle colZone;
};

}  // namespace varnholt
