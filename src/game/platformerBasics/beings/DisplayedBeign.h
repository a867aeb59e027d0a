#pragma once

#include "game/platformerBasics/CoreClip.h"

namespace varnholt {

// A game object with a velocity and a frame task of its own that moves it every frame.
//
// A being that exists when the bus sends "initializeGameplay" and has not been initialised
// yet (one placed on a level's timeline) initialises then; beings made by code are
// initialised by their maker.
//
// ftUpdate runs ffUpdate (the most derived override) in the scheduler mode current at init.
// A derived class changes what the being does each frame by replacing ftUpdate->ts; parking
// switches the task off, reviving on again, destroy off for good.
class DisplayedBeign : public CoreClip {
public:
    DisplayedBeign();
    ~DisplayedBeign() override;

    void init() override;
    void similiDestroy() override;
    void destroy() override;
    void similiInit() override;

    double vX = 0;
    double vY = 0;
    vh::Ref<FrameTask> ftUpdate;

protected:
    // The per-frame step: x += vX, y += vY.
    virtual void ffUpdate();

private:
    void onInitializeGameplay(vh::Event& event);
};

}  // namespace varnholt
