/*
 * Walks the clip's direct children, hands each visible container to the maker and casts what comes
 * back; a maker that returns null skips that child.
 */
#include "game/particles/ParticlesCast.h"

#include <cmath>

#include "platform/core/Rng.h"

namespace varnholt {

namespace {
constexpr double MAX_SPIN = 3;  // degrees per frame either way
}

ParticlesCast::ParticlesCast(vh::DisplayObjectContainer& clip, double addVX, double addVY, double speed,
                             const Maker& particleClass) {
    // Runs from the top down because a child moved to the particle container leaves the clip,
    // which shifts only the indices above it.
    for (int i = clip.numChildren() - 1; i >= 0; --i) {
        auto child = clip.getChildAt(i);
        if (!std::dynamic_pointer_cast<vh::DisplayObjectContainer>(child)) continue;
        if (!child->visible() || !(child->alpha() > 0)) continue;
        child->setScaleX(clip.scaleX());
        child->setScaleY(clip.scaleY());
        // The child's position sets the direction: one at (10, 0) gives angle 0 and flies purely
        // sideways before the added velocity.
        const double a = std::atan2(child->y(), child->x());
        auto particle = particleClass(child);
        if (!particle) continue;
        double vx = std::cos(a) * (speed + vh::Rng::next() * 2 * speed) + addVX;
        const double vy = std::sin(a) * (speed + vh::Rng::next() * 2 * speed) + addVY;
        if (!(clip.scaleX() > 0)) vx = -vx;
        particle->vRot = vh::Rng::next() * 2 * MAX_SPIN - MAX_SPIN;
        particle->cast(vx, vy);
        particles.push_back(std::move(particle));
    }
    clip.setVisible(false);
}

}  // namespace varnholt
