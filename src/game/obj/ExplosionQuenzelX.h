#pragma once

#include <vector>

#include "game/obj/Explosion.h"

namespace varnholt {

// The strike explosion (drawn class "ExplosionQuenzel"), a level-1 blast at the point of a
// strike: its timeline sends "destroy" on frame 14, which parks it in the pool; a parked one is
// revived 20 units lower by the next request. The end of a run destroys the playing and the
// parked ones and empties the pool.
class ExplosionQuenzelX : public Explosion {
public:
    static constexpr const char* DRAWN_CLASS = "ExplosionQuenzel";
    static constexpr double REVIVE_OFFSET_Y = 20;
    static std::vector<vh::Ref<ExplosionQuenzelX>> cache;

    static vh::Ref<ExplosionQuenzelX> instanciateOne(double x, double y, vh::DisplayObjectContainer& container);
    void similiDestroy() override;
    void similiInit() override;

protected:
    void destroyOnEvent(vh::Event& event) override;
};

}  // namespace varnholt
