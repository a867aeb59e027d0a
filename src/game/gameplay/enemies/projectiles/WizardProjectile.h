#pragma once

#include "game/gameplay/enemies/projectiles/StraightProjectile.h"

namespace varnholt {

// The wizards' skull ball: a straight projectile whose vertical speed falls by 0.15 each
// frame, so it curves upward.
class WizardProjectile : public StraightProjectile {
public:
    static constexpr double LIFT = 0.15;

protected:
    void ffUpdate() override;
};

}  // namespace varnholt
