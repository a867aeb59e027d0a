/*
 * Keeps one process-wide measurer in a function-local static, filled with the approximate one on
 * first use, and counts installs so callers can detect a change.
 */
#include "platform/display/TextMeasurer.h"

#include "platform/display/ApproximateTextMeasurer.h"

namespace vh {

namespace {
unsigned installs = 0;

std::shared_ptr<TextMeasurer>& installed() {
    static std::shared_ptr<TextMeasurer> m = std::make_shared<ApproximateTextMeasurer>();
    return m;
}
}  // namespace

std::shared_ptr<TextMeasurer> TextMeasurer::install(std::shared_ptr<TextMeasurer> m) {
    // Moving out leaves the slot null until the next line refills it.
    std::shared_ptr<TextMeasurer> old = std::move(installed());
    installed() = m ? std::move(m) : std::make_shared<ApproximateTextMeasurer>();
    ++installs;
    return old;
}

const TextMeasurer& TextMeasurer::current() { return *installed(); }

unsigned TextMeasurer::generation() { return installs; }

}  // namespace vh
