#pragma once

#include "platform/core/Event.h"

namespace vh {

class DisplayObject;

// A pointer event. stageX/stageY are stage coordinates; localX/localY are in the target's
// own coordinates. mouseDown, mouseUp, mouseMove, click, mouseOver and mouseOut bubble;
// rollOver and rollOut do not (each object entered or left gets its own).
class MouseEvent : public Event {
public:
    static inline const std::string CLICK = "click";
    static inline const std::string MOUSE_DOWN = "mouseDown";
    static inline const std::string MOUSE_UP = "mouseUp";
    static inline const std::string MOUSE_MOVE = "mouseMove";
    static inline const std::string MOUSE_OVER = "mouseOver";
    static inline const std::string MOUSE_OUT = "mouseOut";
    static inline const std::string ROLL_OVER = "rollOver";
    static inline const std::string ROLL_OUT = "rollOut";

    explicit MouseEvent(std::string type, bool bubbles = true, double localX = 0, double localY = 0,
                        double stageX = 0, double stageY = 0, bool buttonDown = false)
        : Event(std::move(type), bubbles, false), localX(localX), localY(localY), stageX(stageX),
          stageY(stageY), buttonDown(buttonDown) {}

    double localX;
    double localY;
    double stageX;
    double stageY;
    bool buttonDown;
    // rollOver/rollOut/mouseOver/mouseOut: the object the pointer came from or goes to (may be
    // null). Valid only during the dispatch.
    DisplayObject* relatedObject = nullptr;
};

}  // namespace vh
