/*
 * Works out where a track's child stands on a given frame.
 */
#include "platform/timeline/TimelineTrack.h"

#include <algorithm>

namespace vh {

Placement TimelineTrack::placementAt(int frame) const {
    if (keys.empty()) return placement;
    if (frame <= keys.front().frame) return keys.front().placement;
    if (frame >= keys.back().frame) return keys.back().placement;
    // Here the frame lies strictly between the first and last key, so both neighbours exist and
    // the divisor is positive: keys on 10 and 20 give frame 15 a t of 0.5.
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](int f, const PlacementKey& k) { return f < k.frame; });
    const PlacementKey& b = *after;
    const PlacementKey& a = *(after - 1);
    double t = static_cast<double>(frame - a.frame) / static_cast<double>(b.frame - a.frame);
    return Placement::lerp(a.placement, b.placement, t);
}

}  // namespace vh
