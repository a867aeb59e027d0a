#pragma once

#include "game/gameplay/enemies/BasicNinjaEnemy.h"

namespace varnholt {

// The plain jumper: faces the way it was launched and holds its "goingDown" pose from the
// first frame it falls.
class BasicEnemy : public BasicNinjaEnemy {
public:
    void commonInit() override;

protected:
    void ffUpdate() override;
};

}  // namespace varnholt
