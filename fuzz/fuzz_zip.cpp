// The zip reader: open any bytes and read every entry, with a small cap so that claimed
// sizes cannot exhaust memory; then decode every entry as the image archive does, under
// small limits of bytes and pixels for the whole archive.
#include <cstdint>

#include "platform/archive/ZipArchive.h"
#include "platform/archive/ZipImageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto archive = vh::ZipArchive::openFromMemory(vh::Bytes(data, data + size));
    if (!archive) return 0;
    for (std::size_t i = 0; i < archive->entries().size() && i < 64; ++i) archive->read(i, 1 << 20);
    vh::ZipImageReader::Limits limits;
    limits.maxEntryBytes = 1u << 20;
    limits.maxTotalBytes = 4u << 20;
    limits.maxTotalPixels = 1 << 20;
    vh::ZipImageReader reader(archive.value(), limits);
    for (std::size_t i = 0; i < archive->entries().size() && i < 64; ++i) {
        auto image = reader.decode(i);
        if (reader.pixelsDecoded() > limits.maxTotalPixels || reader.bytesInflated() > limits.maxTotalBytes)
            __builtin_trap();
    }
    return 0;
}
