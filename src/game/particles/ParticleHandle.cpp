/*
 * Throws a drawn piece through a shared container until it falls out of sight, loses its parent or
 * an end event arrives. create() starts the frame task and cast() sets the speed. The task's
 * function holds the handle, so the handle needs no other owner until destroy() breaks that hold.
 */
#include "game/particles/ParticleHandle.h"

#include "game/BusEvents.h"
#include "game/EvntMed.h"

namespace varnholt {

namespace {
constexpr double GRAVITY = 0.5;
// A piece below this stage y is out of sight for good.
constexpr double BOTTOM_OUT = 800;
}  // namespace

double ParticleHandle::generalFriction = 0.99;
vh::WeakRef<vh::DisplayObjectContainer> ParticleHandle::particleContainer;

vh::Ref<ParticleHandle> ParticleHandle::create(const vh::Ref<vh::DisplayObject>& piece) {
    // A Ref must own the handle before start() runs, because start() calls shared_from_this().
    vh::Ref<ParticleHandle> p(new ParticleHandle());
    p->start(piece);
    return p;
}

ParticleHandle::~ParticleHandle() {
    if (ftRefresh) ftRefresh->setEnabled(false);
}

void ParticleHandle::start(const vh::Ref<vh::DisplayObject>& piece) {
    myFriction = generalFriction;
    auto container = particleContainer.lock();
    if (!piece || !container) return;
    cC = piece;
    // Going through stage coordinates keeps the piece at the same spot on the stage when its
    // parent changes.
    vh::Point global = piece->parent() ? piece->parent()->localToStage({piece->x(), piece->y()})
                                       : vh::Point(piece->x(), piece->y());
    vh::Point local = container->stageToLocal(global);
    piece->setX(local.x);
    piece->setY(local.y);
    container->addChild(piece);

    piece->addEventListener("destroy", this, &ParticleHandle::onEnd);
    EvntMed::inst().addEventListener("destroyParticles", this, &ParticleHandle::onEnd);
    EvntMed::inst().addEventListener(BusEvents::DESTROY_ALL_CORE_CLIPS, this, &ParticleHandle::onEnd);
    ftRefresh = FrameTask::create([self = shared_from_this()] { self->ffRefresh(); });
}

void ParticleHandle::cast(double vx, double vy) {
    vX = vx;
    vY = vy;
}

void ParticleHandle::ffRefresh() {
    if (!cC || !cC->parent()) {
        destroy();
        return;
    }
    cC->setX(cC->x() + vX);
    cC->setY(cC->y() + vY);
    // Gravity acts after the move, so a piece cast with vy 0 keeps its height in the first step
    // and falls 0.495 in the second, at friction 0.99.
    vY += GRAVITY;
    vY *= myFriction;
    vX *= myFriction;
    cC->setRotation(cC->rotation() + vRot);
    if (cC->parent()->localToStage({cC->x(), cC->y()}).y > BOTTOM_OUT) destroy();
}

void ParticleHandle::onEnd(vh::Event&) { destroy(); }

void ParticleHandle::destroy() {
    // Dropping the captured self below may release the last owner, so this reference keeps the
    // handle alive until the method ends.
    auto keep = weak_from_this().lock();
    EvntMed::inst().removeListenersOf(this);
    if (ftRefresh) {
        ftRefresh->setEnabled(false);
        ftRefresh->ts = [] {};  // drops the captured self; an empty function would be put back
    }
    if (cC) {
        cC->removeListenersOf(this);
        if (auto* p = cC->parent()) p->removeChild(cC.get());
        cC.reset();
    }
}

}  // namespace varnholt
