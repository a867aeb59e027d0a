#pragma once

#include <string>

#include "platform/core/Event.h"

namespace varnholt {

class CollisionClip;

// Sent by an attack zone on its owner when it registers with the collision engine, so that
// a damaging being can collect its attack zones. Valid during the dispatch only.
class ColClipAddEvent : public vh::Event {
public:
    static inline const std::string ATTACK_CLIP = "AttackClipAddEvent";
    static inline const std::string COLLISION_CLIP = "CollisionClipAddEvent";

    ColClipAddEvent(std::string type, CollisionClip* theClip) : vh::Event(std::move(type)), theClip(theClip) {}

    CollisionClip* theClip;
};

}  // namespace varnholt
