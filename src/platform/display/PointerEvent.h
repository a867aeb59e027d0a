#pragma once

#include "platform/core/Event.h"

namespace vh {

class DisplayObject;

// A pointer event. stageX/stageY are stage coordinates; localX/localY are in the target's
// own coordinates. pointerDown, pointerUp, pointerMove, click, pointerOver and pointerOut bubble;
// pointerEnter and pointerLeave do not (each object entered or left gets its own).
class PointerEvent : public Event {
public:
    static inline const std::string CLICK = "click";
    static inline const std::string POINTER_DOWN = "pointerDown";
    static inline const std::string POINTER_UP = "pointerUp";
    static inline const std::string POINTER_MOVE = "pointerMove";
    static inline const std::string POINTER_OVER = "pointerOver";
    static inline const std::string POINTER_OUT = "pointerOut";
    static inline const std::string POINTER_ENTER = "pointerEnter";
    static inline const std::string POINTER_LEAVE = "pointerLeave";

    explicit PointerEvent(std::string type, bool bubbles = true, double localX = 0, double localY = 0,
                        double stageX = 0, double stageY = 0, bool buttonDown = false)
        : Event(std::move(type), bubbles, false), localX(localX), localY(localY), stageX(stageX),
          stageY(stageY), buttonDown(buttonDown) {}

    double localX;
    double localY;
    double stageX;
    double stageY;
    bool buttonDown;
    // pointerEnter/pointerLeave/pointerOver/pointerOut: the object the pointer came from or goes to (may be
    // null). Valid only during the dispatch.
    DisplayObject* relatedObject = nullptr;
};

}  // namespace vh
