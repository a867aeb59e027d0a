#pragma once

namespace vh {

// Key codes delivered by Stage::keyDown / keyUp. The frame loop maps desktop keys to these
// codes; Escape is delivered as BACK so the desktop build behaves like the device back key.
struct Keyboard {
    static constexpr unsigned BACK = 16777238;
    static constexpr unsigned ESCAPE = 27;
    static constexpr unsigned ENTER = 13;
    static constexpr unsigned SPACE = 32;
    static constexpr unsigned BACKSPACE = 8;
    static constexpr unsigned LEFT = 37;
    static constexpr unsigned UP = 38;
    static constexpr unsigned RIGHT = 39;
    static constexpr unsigned DOWN = 40;
    static constexpr unsigned MENU = 16777234;
};

}  // namespace vh
