#pragma once

#include <functional>

#include "platform/timeline/TimelineClip.h"

namespace varnholt {

// The mission icon of a mission row: its picture (child 1, a frame per icon name) and the
// stamp that marks a finished mission ("shown" plays the stamp, which ends at frame 10).
class ImageMcParent : public vh::TimelineClip {
public:
    static constexpr int STAMP_END = 10;

    void onSymbolBuilt() override;
    // Plays the stamp; `shownComplete` (may be empty) is called at its end.
    void shown(std::function<void()> shownComplete);
    // Drops the kept callback (the row's screen is going); the stamp plays on unheard.
    void dropCallback() { shownComplete_ = nullptr; }

private:
    std::function<void()> shownComplete_;
};

}  // namespace varnholt
