#pragma once

#include <cstdint>
#include <string>

namespace vh {

enum class TextFormatAlign { left, center, right };

// How a text is drawn: font family name, size in pixels (the em), colour 0xRRGGBB.
struct TextFormat {
    std::string font = "_sans";
    double size = 12;
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    TextFormatAlign align = TextFormatAlign::left;
    // Extra pixels between lines, and between characters.
    double leading = 0;
    double letterSpacing = 0;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace vh
