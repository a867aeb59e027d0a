#pragma once

#include <string>
#include <string_view>

namespace varnholt {

class SHA1 {
public:
    // The SHA-1 digest of the text's UTF-8 bytes as 40 lower-case hex digits. For ASCII text
    // this is the digest of its characters; other characters count with all their bytes.
    static std::string hex_sha1(std::string_view text);
};

}  // namespace varnholt
