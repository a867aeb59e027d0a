#pragma once

#include "game/platformerBasics/beings/AvatarizedPhysicalBeign.h"

namespace varnholt {

// The common base of the knight, the monsters and the pickups: a physical being under a
// gravity of 0.2 that notices when it leaves the play area.
class BasicNinja : public AvatarizedPhysicalBeign {
public:
    // Play area, in coordinates of the game layer: an object whose middle (y less half its
    // height) is below LOW_EDGE while falling, above HIGH_EDGE while rising, or whose x is
    // past the side edges has left it.
    static constexpr double LOW_EDGE = 630;
    static constexpr double HIGH_EDGE = -120;
    static constexpr double RIGHT_EDGE = 850;
    static constexpr double LEFT_EDGE = -40;
    static constexpr double GRAVITY = 0.2;

    void init() override;

protected:
    // The physics step and move, then the out-of-screen test.
    void ffUpdate() override;
    // Called when the object has left the play area; destroys it unless overridden.
    virtual void outOfScreen();
};

}  // namespace varnholt
