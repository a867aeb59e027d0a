#pragma once

#include "game/gameplay/enemies/ShootingEnemy.h"
#include "platform/tween/FrameTween.h"

namespace varnholt {

// The side shooter: spawned in the left half it faces right and fires to the right, otherwise
// left; once it hovers it bobs 20 pixels, wanders 15 pixels about where the hover began and
// drifts between heights 225 and 400, firing horizontally with a vertical spread of 20 pixels.
class SideSideShooter : public ShootingEnemy {
public:
    static constexpr double SPREAD = 20;
    static constexpr double BOB = 20;
    static constexpr double WANDER = 15;
    static constexpr double MIN_X = 30;
    static constexpr double MAX_X = 690;

    bool shootLeft = true;
    double startingX = 0;
    double currentY1 = 0;
    double currentY2 = 0;
    vh::Ref<vh::FrameTween> gtChangePos;

    void commonInit() override;
    void commonDestroy() override;
    void shoot() override;
    vh::Point aimTarget(double angle = 0) override;
    vh::Point aimTarget(double angle, vh::Point from) override;

protected:
    void enterSustain() override;
    void changeX() override;
    void sustainRefresh() override;
    void changePosition();
};

}  // namespace varnholt
