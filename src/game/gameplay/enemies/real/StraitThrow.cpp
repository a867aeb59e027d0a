/*
 * Answers both aiming calls with one upward velocity (negative y), ignoring angle and start point.
 */
#include "game/gameplay/enemies/real/StraitThrow.h"


namespace varnholt {

vh::Point StraitThrow::aimTarget(double) { return {0, -projectileSpeed}; }

vh::Point StraitThrow::aimTarget(double angle, vh::Point) { return aimTarget(angle); }

}  // namespace varnholt
