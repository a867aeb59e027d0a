#pragma once

#include "game/platformerBasics/CoreClip.h"

namespace varnholt {

// A monster's life bar (symbol "objects.lifeBar"): follows its owner at (diffX, diffY) every
// frame while visible; its fill "bar" scales with the life ratio and turns to its critical
// colour (frame 2) while the symbol plays its "flash" animation. A bar whose owner is gone
// ends itself.
class LifeBar : public CoreClip {
public:
    // Binds the bar to its owner, enters play, places the bar and starts following (in the
    // mode current now). Comes before any other use.
    void init2(const vh::Ref<vh::DisplayObject>& owner);
    void update(double ratio, bool critical);
    void ffFollow();
    void setVisible(bool value) override;
    void destroy() override;

    vh::Ref<vh::TimelineClip> bar;
    double diffX = 0;
    double diffY = 80;
    vh::Ref<FrameTask> ftFollow;

private:
    vh::WeakRef<vh::DisplayObject> toFollow;
    vh::Ref<vh::TimelineClip> myBar;
};

}  // namespace varnholt
