#pragma once

#include "game/gameplay/enemies/BasicNinjaEnemy.h"

namespace varnholt {

// The floating monster: faces away from the side wall it came in from and loops its flight;
// its slow fall comes from its record's `floating`.
class FlyingEnemy : public BasicNinjaEnemy {
public:
    void commonInit() override;
};

}  // namespace varnholt
