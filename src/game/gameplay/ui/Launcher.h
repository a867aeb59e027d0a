#pragma once

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"

namespace varnholt {

// The launch meter: one display container for the application's life. The tower's back wall
// carries it on its bottom panel and hides it once the tower has scrolled past it.
class Launcher : public vh::Sprite {
public:
    // The one meter, or null before it is made.
    static vh::Ref<Launcher> instance;

    // Hides the meter.
    virtual void hide();
};

}  // namespace varnholt
