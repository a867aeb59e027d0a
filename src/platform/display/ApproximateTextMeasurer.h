#pragma once

#include "platform/display/TextMeasurer.h"

namespace vh {

// Metrics without a font: 0.55 em per ASCII or Latin code point, 1 em per CJK or other wide
// code point (and per other code point above U+2E7F), 0.6 em otherwise; bold adds 5 %; a line
// is 1.2 em high.
class ApproximateTextMeasurer : public TextMeasurer {
public:
    double textWidth(std::string_view utf8, const TextFormat& format) const override;
    double lineHeight(const TextFormat& format) const override;
};

}  // namespace vh
