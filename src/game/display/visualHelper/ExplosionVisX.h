#pragma once

#include <functional>
#include <vector>

#include "game/platformerBasics/beings/AvatarizedInstantiatedBeign.h"

namespace varnholt {

// A pooled explosion look: plays from frame 1, parks itself when its timeline sends
// "destroy" (frame 7 of its art) and is reused by the next request, last parked first. The
// end of a run destroys the playing and the parked ones and empties the pool.
class ExplosionVisX : public AvatarizedInstantiatedBeign {
public:
    static constexpr const char* SYMBOL = "objects.explosionVis";
    // Parked instances, shared with subclasses.
    static std::vector<vh::Ref<ExplosionVisX>> cache;
    // Makes a new look; the shell sets it to the drawn library's symbol. Without one the
    // look is a bare clip.
    static std::function<vh::Ref<ExplosionVisX>()> maker;

    ExplosionVisX();

    // Shows a look at (x, y) at the bottom of `container`.
    static vh::Ref<ExplosionVisX> instanciateOne(double x, double y, vh::DisplayObjectContainer& container);

    void similiDestroy() override;
    void similiInit() override;

protected:
    void destroyOnEvent(vh::Event& e) override;
};

}  // namespace varnholt
