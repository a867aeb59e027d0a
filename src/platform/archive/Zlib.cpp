/*
 * Turns zlib streams into bytes and back, wholly in memory and with no state kept between calls.
 * Inflating goes through a 16384-byte stack buffer, and each piece is counted against the limit
 * before it joins the result.
 */
#include "platform/archive/Zlib.h"

#include <algorithm>
#include <climits>

#include <zlib.h>

namespace vh {

Outcome<Bytes> Zlib::inflate(const std::uint8_t* data, std::size_t size, std::size_t maxOutput) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return Outcome<Bytes>::failure("zlib: cannot start inflating");
    Bytes out;
    std::uint8_t chunk[16384];
    zs.next_in = const_cast<Bytef*>(data);
    std::size_t inLeft = size;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // avail_in is a 32-bit count, so larger input is fed in slices of at most UINT_MAX bytes;
        // zlib moves next_in along itself.
        if (zs.avail_in == 0 && inLeft > 0) {
            zs.avail_in = static_cast<uInt>(std::min<std::size_t>(inLeft, UINT_MAX));
            inLeft -= zs.avail_in;
        }
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = ::inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            std::string text = zs.msg ? zs.msg : "damaged stream";
            inflateEnd(&zs);
            return Outcome<Bytes>::failure("zlib: " + text);
        }
        std::size_t produced = sizeof chunk - zs.avail_out;
        if (out.size() + produced > maxOutput) {
            inflateEnd(&zs);
            return Outcome<Bytes>::failure("zlib: output exceeds " + std::to_string(maxOutput) + " bytes");
        }
        out.insert(out.end(), chunk, chunk + produced);
        // Each round offers an empty output buffer, so a lack of progress can only mean that the
        // input ran out before the stream's end.
        if (rc == Z_BUF_ERROR) {
            inflateEnd(&zs);
            return Outcome<Bytes>::failure("zlib: stream is truncated");
        }
    }
    inflateEnd(&zs);
    return Outcome<Bytes>::success(std::move(out));
}

Bytes Zlib::deflate(const std::uint8_t* data, std::size_t size) {
    uLongf bound = compressBound(static_cast<uLong>(size));
    Bytes out(bound);
    // bound goes in as the buffer's capacity and comes back as the compressed length.
    compress2(out.data(), &bound, data, static_cast<uLong>(size), Z_BEST_COMPRESSION);
    out.resize(bound);
    return out;
}

}  // namespace vh
