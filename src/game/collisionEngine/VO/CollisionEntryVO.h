#pragma once

namespace varnholt {

class CollisionClip;

// A pair of zones.
struct CollisionEntryVO {
    CollisionEntryVO(CollisionClip* clip1, CollisionClip* clip2) : clip1(clip1), clip2(clip2) {}

    void destroy() { clip1 = clip2 = nullptr; }

    CollisionClip* clip1;
    CollisionClip* clip2;
};

}  // namespace varnholt
