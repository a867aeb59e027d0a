#pragma once

#include <functional>

#include "game/particles/ParticleHandle.h"
#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

// A burst: the constructor turns every visible child container of `clip` (alpha above 0)
// into a particle thrown away from the clip's origin at speed + up to twice the speed, plus
// the added velocity, mirrored with the clip, spinning by -3 to 3 degrees a frame; then
// hides the clip. Hidden children stay in the clip. Draws from the game's generator, per
// piece: the horizontal and the vertical speed share, then the spin.
class ParticlesCast {
public:
    using Maker = std::function<vh::Ref<ParticleHandle>(const vh::Ref<vh::DisplayObject>&)>;

    explicit ParticlesCast(vh::DisplayObjectContainer& clip, double addVX = 0, double addVY = 0, double speed = 10,
                           const Maker& particleClass = &ParticleHandle::create);

    // The particles made, in the order made (the clip's children from the top down).
    std::vector<vh::Ref<ParticleHandle>> particles;
};

}  // namespace varnholt
