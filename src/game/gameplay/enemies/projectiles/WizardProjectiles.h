#pragma once

#include <string>

#include "game/platformerBasics/beings/AvatarizedInstantiatedBeign.h"

namespace varnholt {

// The ball clip that a skull shooter carries: a drawn timeline of balls around its origin.
// Its markers "proj1" to "proj6" give each ball's start point and, seen from the clip's
// origin, its direction. The clip sends "throw1" and "throw2" to itself on its throw frames;
// the skull shooter listens for one of them to throw. Labels: "attack" (balls away),
// "makeBallsAppear" (the balls come and circle), "hasShot" (the balls are gone).
//
// A game object in its own right (it stays in the registry until it ends), moved by its
// owner; it is never drawn as a static avatar.
class WizardProjectiles : public AvatarizedInstantiatedBeign {
public:
    static constexpr int MAX_BALLS = 6;
    static constexpr const char* ATTACK = "attack";
    static constexpr const char* MAKE_BALLS_APPEAR = "makeBallsAppear";
    static constexpr const char* HAS_SHOT = "hasShot";
    static constexpr const char* THROW1 = "throw1";
    static constexpr const char* THROW2 = "throw2";

    WizardProjectiles();

    // Ball marker `index` (1 to 6) on the current frame, or null when the clip has none.
    vh::Ref<vh::DisplayObject> marker(int index) const;
    static std::string markerName(int index) { return "proj" + std::to_string(index); }
};

}  // namespace varnholt
