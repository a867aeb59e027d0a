#pragma once

#include "platform/timeline/MovieClip.h"

namespace varnholt {

// An animated clip of a rendered world kept alive on top of the rendering. PENDING-AVATAR
class BackgroundAnimClip : public vh::MovieClip {
public:
    static vh::Ref<BackgroundAnimClip> create(const vh::Ref<vh::MovieClip>& clip);
    void stop() override;
    void play() override;
    virtual void destroy();

    vh::Ref<vh::MovieClip> clip;
};

}  // namespace varnholt
