#pragma once

#include <string>
#include <string_view>

namespace vh {

// The argument of playFrom and stopAt: a frame number or a frame label.
// It only borrows the label's text, so it lives no longer than the call it is passed to.
class FrameTarget {
public:
    FrameTarget(int frame) : frame_(frame) {}
    FrameTarget(const char* label) : label_(label ? label : ""), isLabel_(true) {}
    FrameTarget(const std::string& label) : label_(label), isLabel_(true) {}
    FrameTarget(std::string_view label) : label_(label), isLabel_(true) {}

    bool isLabel() const { return isLabel_; }
    int frame() const { return frame_; }
    std::string_view label() const { return label_; }

private:
    int frame_ = 0;
    std::string_view label_;
    bool isLabel_ = false;
};

}  // namespace vh
