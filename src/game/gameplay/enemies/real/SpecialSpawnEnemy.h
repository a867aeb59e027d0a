#pragma once

#include "game/gameplay/enemies/BasicNinjaEnemy.h"

namespace varnholt {

// A monster of a special wave (one the run controller starts while the timeline spawners
// stand): it bounces between the side walls, always counts in the wave count, drops nothing
// of its own, and the last one to go ends the special wave with "spawnSpecialFinish" - unless
// the knight is in the floor cut-scene or the run is being cleared.
class SpecialSpawnEnemy : public BasicNinjaEnemy {
public:
    static constexpr double RETREAT_BOTTOM = 1000;

    void commonInit() override;
    void commonDestroy() override;
    bool keepsDefenseInEndless() const override { return true; }

protected:
    void ffUpdate() override;
    void spawnLifePack() override {}
    void ffRetreat() override;
    void destroyOnEvent(vh::Event& event) override;

private:
    bool counted_ = false;
    bool parkedAfterRetreat_ = false;
    // True while the run's clearing ends every game object.
    static bool clearing_;
};

}  // namespace varnholt
