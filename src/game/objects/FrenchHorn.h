#pragma once

#include "game/objects/Powerup.h"

namespace varnholt {

// The horn ("objects.frenchHornClip", frame = level 1 to 3): summons special wave 1 to 3.
class FrenchHorn : public Powerup {
public:
    static constexpr int MAX_LEVEL = 3;
    void givePower(MainChar& knight) override;

protected:
    void showLevel() override;
};

}  // namespace varnholt
