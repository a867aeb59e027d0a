#pragma once

#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// A drawn button of two frames that only gives press feedback: frame 1 up, frame 2 while
// pressed; releasing or the pointer leaving shows frame 1 again. What a press does is the
// business of the screen that holds it. The base of the settings screen's two switches.
class PressFeedbackBtn : public vh::TimelineClip {
public:
    static constexpr int UP_FRAME = 1;
    static constexpr int PRESSED_FRAME = 2;

    ~PressFeedbackBtn() override;
    void onSymbolBuilt() override;
    // Ends the three pointer listeners.
    void dispose();

private:
    void onPress(vh::Event& e);
    void onRelease(vh::Event& e);
};

}  // namespace varnholt
