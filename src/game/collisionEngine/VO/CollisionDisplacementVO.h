#pragma once

namespace varnholt {

// The push computed for a zone by push resolution: the displacement before any turn by the
// engine's gravity setting, and the highest priorities among its side contacts.
struct CollisionDisplacementVO {
    double dX = 0;
    double dY = 0;
    int pX = 0;
    int pY = 0;
    double vX = 0;
    double vY = 0;
    int directionY = 0;
};

}  // namespace varnholt
