#pragma once

#include <cstdint>

#include "game/objects/Powerup.h"

namespace varnholt {

// The bomb ("objects.bomb", plays from the label "lvl" + level 1 to 3). Taken, it sends
// "bomb", shakes the camera, adds 5 x level to the speed and gathers every other bomb in play
// into one blast ("countBombs"), whose level is the sum of their levels.
class Bomb : public Powerup {
public:
    static constexpr int MAX_LEVEL = 3;
    static constexpr const char* E_COUNT_BOMBS = "countBombs";
    // The levels of the bombs that joined the blast being made.
    static std::int32_t addedPower;

    void init() override;
    void givePower(MainChar& knight) override;
    void commonDestroy() override;
    void destroy() override;

protected:
    void showLevel() override;

private:
    void onCountBombs(vh::Event& event);
};

}  // namespace varnholt
