#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/display/Sprite.h"

namespace varnholt {

// A container placed in the world that pushes the follow camera's view out of itself while
// it is active. Bus events may switch it on and off ("none" for no event).
class CamObstacle : public vh::Sprite {
public:
    CamObstacle();
    // Starts listening for the activation and deactivation events.
    void init();

    std::string eventForActivation = "none";
    std::string eventForDeactivation = "none";
    bool active = true;

private:
    void onActivate(vh::Event& e);
    void onDeactivate(vh::Event& e);
    void onDestroyAll(vh::Event& e);
};

}  // namespace varnholt
