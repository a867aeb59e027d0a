#pragma once

#include <cstddef>

#include "platform/archive/Outcome.h"

namespace vh {

class Zlib {
public:
    // Inflates one zlib stream (RFC 1950, with header and checksum). More than maxOutput
    // bytes of output, a damaged or a truncated stream give an error. Bytes after the end of
    // the stream are ignored.
    static Outcome<Bytes> inflate(const std::uint8_t* data, std::size_t size, std::size_t maxOutput);
    static Outcome<Bytes> inflate(const Bytes& bytes, std::size_t maxOutput) {
        return inflate(bytes.data(), bytes.size(), maxOutput);
    }
    // The other way, for tools and tests.
    static Bytes deflate(const std::uint8_t* data, std::size_t size);
};

}  // namespace vh
