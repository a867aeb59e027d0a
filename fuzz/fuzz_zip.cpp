// The zip reader: open any bytes and read every entry, with a small cap so that claimed
// sizes cannot exhaust memory.
#include <cstdint>

#include "platform/archive/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto archive = vh::ZipArchive::openFromMemory(vh::Bytes(data, data + size));
    if (!archive) return 0;
    for (std::size_t i = 0; i < archive->entries().size() && i < 64; ++i) archive->read(i, 1 << 20);
    return 0;
}
