#pragma once

#include <string>

#include "platform/core/Event.h"

namespace varnholt {

class CollisionClip;

// A contact found by the collision pass, delivered on the owner of the receiving zone under
// the name "touchEvent" followed by that zone's channel ("touchEventweak").
//
// Each zone keeps one event object and fills it anew for every delivery, so the pointers are
// valid only during the dispatch: a handler reads touchClip->mediator() to learn who touched
// it and must not keep the event or the zones.
class TouchEvent : public vh::Event {
public:
    static inline const std::string MY_TYPE = "touchEvent";

    explicit TouchEvent(std::string type, CollisionClip* touchClip = nullptr,
                        CollisionClip* touchedClip = nullptr)
        : vh::Event(std::move(type)), touchClip(touchClip), touchedClip(touchedClip) {}

    // The other zone of the contact.
    CollisionClip* touchClip;
    // The receiving zone, drawn in the owner the event is dispatched on.
    CollisionClip* touchedClip;
};

}  // namespace varnholt
