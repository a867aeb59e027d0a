#pragma once

#include "game/display/avatarizer/Avatar.h"
#include "game/platformerBasics/CoreClip.h"

namespace varnholt {

// An animated clip of a rendered world, kept alive on top of the rendering: the clip stays
// hidden in the wrapper and a bitmap avatar just below it shows its current frame. Never
// initialised as a game object, so it is not in the registry of live objects.
class BackgroundAnimClip : public CoreClip {
public:
    static vh::Ref<BackgroundAnimClip> create(const vh::Ref<vh::TimelineClip>& clip);

    void setVisible(bool value) override;
    bool visible() const override;
    void stop() override;
    void play() override;
    void destroy() override;

    vh::Ref<vh::TimelineClip> clip;
    vh::Ref<Avatar> av;
};

}  // namespace varnholt
