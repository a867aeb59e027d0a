#pragma once

#include "game/objects/Powerup.h"

namespace varnholt {

// The heart ("objects.LifeUp", frame = level 1 to 2): that many lives back, up to the maximum.
class LifePack : public Powerup {
public:
    static constexpr int MAX_LEVEL = 2;
    void givePower(MainChar& knight) override;

protected:
    void showLevel() override;
};

}  // namespace varnholt
