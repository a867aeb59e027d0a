#pragma once

#include <vector>

namespace vh {

class DisplayObject;

// Where a timeline child stands in its parent: position, scale, rotation in degrees, alpha.
struct Placement {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double alpha = 1;

    bool operator==(const Placement&) const = default;

    // Linear blend, t in [0, 1]; rotation is blended as a plain number of degrees, so a
    // turn from 0 to 350 goes the long way round, as a classic timeline tween does.
    static Placement lerp(const Placement& a, const Placement& b, double t) {
        auto mix = [t](double u, double v) { return u + (v - u) * t; };
        return {mix(a.x, b.x),           mix(a.y, b.y),
                mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY),
                mix(a.rotation, b.rotation), mix(a.alpha, b.alpha)};
    }
};

// A key frame of a timeline child: its full placement on that frame.
struct PlacementKey {
    int frame = 1;
    Placement placement;
};

using PlacementKeys = std::vector<PlacementKey>;

// Sets the object's x, y, scale, rotation and alpha.
void applyPlacement(DisplayObject& object, const Placement& placement);
// The object's x, y, scale, rotation and alpha as it holds them (rotation normalised).
Placement placementOf(const DisplayObject& object);

}  // namespace vh
