#pragma once

#include <string>
#include <string_view>

namespace vh {

class Digest {
public:
    // SHA-1 of the bytes as given (pass UTF-8 for a text), as 40 lower-case hex digits.
    static std::string sha1Hex(std::string_view bytes);
    // The bytes as lower-case hex digits, two per byte.
    static std::string hex(std::string_view bytes);
};

}  // namespace vh
