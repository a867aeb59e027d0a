#pragma once

#include "game/gameplay/enemies/ShootingEnemy.h"
#include "game/gameplay/enemies/real/SideThrowDouble.h"

namespace varnholt {

// A fixed-pattern shooter that fires two shots each time: the side diagonal from "shooter1"
// (up-left, or up-right when spawned in the left half, which turns it to face right), then
// straight up from "shooter2".
class SideStraitThrowDouble : public ShootingEnemy {
public:
    bool shootLeft = true;
    // The next aim is straight up, once.
    bool shootStrait = false;

    void commonInit() override;
    void shoot() override;
    vh::Point aimTarget(double angle = 0) override;
    vh::Point aimTarget(double angle, vh::Point from) override;
};

}  // namespace varnholt
