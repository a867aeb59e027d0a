#pragma once

#include "game/objects/Powerup.h"

namespace varnholt {

// The gold bag ("objects.goldBagClip", frame = level 1 to 5): 25, 50, 100, 250 or 500 gold.
class GoldBag : public Powerup {
public:
    static constexpr int MAX_LEVEL = 5;
    void givePower(MainChar& knight) override;

protected:
    void showLevel() override;
};

}  // namespace varnholt
