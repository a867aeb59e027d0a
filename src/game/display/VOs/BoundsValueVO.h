#pragma once

namespace varnholt {

// World bounds of the follow camera, in world units.
struct BoundsValueVO {
    BoundsValueVO(double xMin = 0, double xMax = 0, double yMin = 0, double yMax = 0)
        : xMin(xMin), xMax(xMax), yMin(yMin), yMax(yMax) {}
    double xMin;
    double xMax;
    double yMin;
    double yMax;
};

}  // namespace varnholt
