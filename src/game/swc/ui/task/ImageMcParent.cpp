/*
 * Plays the stamp and calls the kept callback once at its end, emptying the slot first so that the
 * callback may start another stamp.
 */
#include "game/swc/ui/task/ImageMcParent.h"

namespace varnholt {

void ImageMcParent::onSymbolBuilt() {
    setFrameScript(STAMP_END, [this] {
        stop();
        auto done = std::move(shownComplete_);
        shownComplete_ = nullptr;
        if (done) done();
    });
}

void ImageMcParent::shown(std::function<void()> shownComplete) {
    shownComplete_ = std::move(shownComplete);
    playFrom("shown");
}

}  // namespace varnholt
