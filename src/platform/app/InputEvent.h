#pragma once

#include <string>

namespace vh {

// One input or window notice on its way to the stage, in stage coordinates.
struct InputEvent {
    enum class Kind { press, release, move, cancel, keyDown, keyUp, text, activate, deactivate, quit };

    Kind kind = Kind::move;
    double x = 0;
    double y = 0;
    int code = 0;      // key code for keyDown/keyUp
    std::string text;  // UTF-8 for text
    double timeMs = 0; // arrival time on the monotonic clock
};

}  // namespace vh
