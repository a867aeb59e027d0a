#pragma once

#include "game/display/framer/FrameTask.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/display/DisplayObjectContainer.h"

namespace varnholt {

// Flies one piece of a broken drawing: moved into the particle container (keeping its place
// on screen), it falls under gravity with friction and spins until it drops below stage y
// 800. It ends then, or when the piece sends "destroy", when the piece is taken out of the
// container by someone else, or when the run is cleared ("destroyAllCoreClips", and
// "destroyParticles"). Ending takes the piece out of its parent and lets it go.
//
// The particle keeps itself alive through its frame task (mode current at creation) until it
// ends; the caller need not hold it.
class ParticleHandle : public vh::Object, public std::enable_shared_from_this<ParticleHandle> {
public:
    static double generalFriction;
    // Where every particle goes; the run sets it to the level's game layer. Held weakly: with
    // no live container a new particle ends at once.
    static vh::WeakRef<vh::DisplayObjectContainer> particleContainer;

    static vh::Ref<ParticleHandle> create(const vh::Ref<vh::DisplayObject>& piece);
    ~ParticleHandle() override;

    void cast(double vx, double vy);
    void destroy();
    bool ended() const { return !cC; }
    // One flight step; the frame task's function.
    void ffRefresh();

    vh::Ref<vh::DisplayObject> cC;
    double vX = 0, vY = 0;
    double vRot = 0;
    double myFriction = generalFriction;
    vh::Ref<FrameTask> ftRefresh;

protected:
    ParticleHandle() = default;
    void start(const vh::Ref<vh::DisplayObject>& piece);

private:
    void onEnd(vh::Event& e);
};

}  // namespace varnholt
