#pragma once

#include "platform/display/TextMeasurer.h"

namespace vh {

// Metrics without a font: 0.55 em per Latin code point (below U+0250), 1 em per CJK, kana,
// hangul, full-width or emoji code point, 0.6 em for the others; bold adds 5 %; a line is
// 1.2 em high.
class ApproximateTextMeasurer : public TextMeasurer {
public:
    double textWidth(std::string_view utf8, const TextFormat& format) const override;
    double lineHeight(const TextFormat& format) const override;
};

}  // namespace vh
