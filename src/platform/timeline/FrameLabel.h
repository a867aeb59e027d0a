#pragma once

#include <string>

namespace vh {

// A named frame of a timeline. Frames count from 1.
struct FrameLabel {
    std::string name;
    int frame = 1;

    bool operator==(const FrameLabel&) const = default;
};

}  // namespace vh
