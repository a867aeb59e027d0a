#pragma once

#include "game/obj/Explosion.h"

namespace varnholt {

// The bomb blast (drawn class "ExplosionBomb"): made new for every taken bomb, on top of the
// bomb's container; its timeline sends "destroy" on frame 16, which destroys it.
class ExplosionBombX : public Explosion {
public:
    static constexpr const char* DRAWN_CLASS = "ExplosionBomb";
    static vh::Ref<ExplosionBombX> instanciateOne(double x, double y, vh::DisplayObjectContainer& container);
    void similiDestroy() override { destroy(); }

protected:
    void destroyOnEvent(vh::Event& event) override;
};

}  // namespace varnholt
