#pragma once

#include <string>
#include <string_view>

namespace varnholt {

class GUID {
public:
    // A new random identifier: 128 bits from the system's secure random source, written as
    // 32 upper-case hex digits in 8-4-4-4-12 groups (36 characters). The salt is accepted
    // for callers that pass one; the bits do not depend on it or on the time.
    static std::string create(std::string_view salt = {});

    // Characters 0-7, 8-11, 12-15, 16-19 and 20-31 of s joined by "-"; the empty text when s
    // is shorter than 32 characters.
    static std::string sha1ToGUID(std::string_view s);

    // Whether text has the form create() gives.
    static bool isGuid(std::string_view text);
};

}  // namespace varnholt
