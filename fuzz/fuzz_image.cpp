// The image decoders and the zlib inflater on any bytes.
#include <cstdint>
#include <cstdlib>

#include "platform/archive/ImageCodec.h"
#include "platform/archive/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = vh::ImageCodec::decodeImage(data, size);
    if (image && image->argb.size() != static_cast<std::size_t>(image->width) * image->height) std::abort();
    vh::Zlib::inflate(data, size, 1 << 20);
    return 0;
}
