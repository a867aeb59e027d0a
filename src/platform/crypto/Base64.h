#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vh {

// Base64 of the standard alphabet (RFC 4648) with padding and without line breaks.
class Base64 {
public:
    static std::string encode(std::string_view bytes);
    // Strict: the text must be whole groups of four alphabet characters with correct padding;
    // anything else gives nothing.
    static std::optional<std::string> decode(std::string_view text);
    // Forgiving, for texts that passed through other hands: characters outside the alphabet
    // are skipped, a "=" ends the data, and a group cut short at the end gives the bytes it
    // completes (a lone last character gives none).
    static std::string decodeLenient(std::string_view text);
};

}  // namespace vh
