/*
 * Estimates text size from classes of code points and the format alone.
 */
#include "platform/display/ApproximateTextMeasurer.h"

#include "platform/display/Utf8.h"

namespace vh {

double ApproximateTextMeasurer::textWidth(std::string_view s, const TextFormat& f) const {
    double ems = 0;
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        char32_t cp = utf8::next(s, i);
        ems += cp < 0x250 ? 0.55 : utf8::isWide(cp) ? 1.0 : 0.6;
    }
    double w = ems * f.size * (f.bold ? 1.05 : 1.0);
    // Spacing follows every code point, the last included: "ab" at size 20 with spacing 2 is 22 +
    // 4 = 26 wide.
    return w + f.letterSpacing * count;
}

double ApproximateTextMeasurer::lineHeight(const TextFormat& f) const { return f.size * 1.2; }

}  // namespace vh
