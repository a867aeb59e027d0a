#pragma once

#include <memory>
#include <string_view>

#include "platform/display/TextFormat.h"

namespace vh {

// Font metrics for laying out text fields. The render backend installs one built on its
// fonts; without it an ApproximateTextMeasurer is used, so layout works headless and in
// tests. Called on the game thread, possibly many times per text change: keep it cheap.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of a run of UTF-8 text on one line (no line breaks inside), in pixels,
    // letterSpacing included.
    virtual double textWidth(std::string_view utf8, const TextFormat& format) const = 0;
    // Height of one line (ascent + descent), leading excluded.
    virtual double lineHeight(const TextFormat& format) const = 0;

    // Installs the measurer (null restores the approximate one); returns the previous one.
    // Text fields lay themselves out again on their next change or query.
    static std::shared_ptr<TextMeasurer> install(std::shared_ptr<TextMeasurer> m);
    static const TextMeasurer& current();
    // Bumped on every install, so fields know when their layout is stale.
    static unsigned generation();
};

}  // namespace vh
