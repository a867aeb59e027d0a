#pragma once

#include "platform/core/Event.h"

namespace vh {

// A key event sent on the stage; cancelable, so that a listener can keep the default action
// (for the back key: leaving the application) from happening.
class KeyEvent : public Event {
public:
    static inline const std::string KEY_DOWN = "keyDown";
    static inline const std::string KEY_UP = "keyUp";

    KeyEvent(std::string type, unsigned keyCode)
        : Event(std::move(type), true, true), keyCode(keyCode) {}

    unsigned keyCode;
};

}  // namespace vh
