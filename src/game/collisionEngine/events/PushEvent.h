#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace varnholt {

class CollisionClip;

// The push that separates a moving material zone from what it touches, sent on the zone's
// owner at the end of a collision pass. The zone pointers are valid during the dispatch only.
class PushEvent : public vh::Event {
public:
    static inline const std::string MY_TYPE = "pushEvent";
    static inline const std::string TOP = "top";
    static inline const std::string BOTTOM = "bottom";
    static inline const std::string RIGHT = "right";
    static inline const std::string LEFT = "left";

    PushEvent() : vh::Event(MY_TYPE) {}

    double dX = 0;
    double dY = 0;
    // The zone stood on, the zone above, and the zones on the right and the left.
    CollisionClip* topCol = nullptr;
    CollisionClip* bottomCol = nullptr;
    CollisionClip* leftCol = nullptr;
    CollisionClip* rightCol = nullptr;
    CollisionClip* touchingClip = nullptr;
    CollisionClip* touchedClip = nullptr;
    double vX = 0;
    double vY = 0;
    std::vector<std::string> directions;
};

}  // namespace varnholt
