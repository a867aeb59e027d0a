#include "platform/archive/ZipImageReader.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/archive/ImageCodec.h"

namespace vh {

namespace {

// Enough for a signature and a PNG's header chunk, which the format puts first.
constexpr std::size_t START_BYTES = 24;

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

Outcome<PixelImage> ZipImageReader::decode(std::size_t index) {
    try {
        return decodeChecked(index);
    } catch (const std::bad_alloc&) {
        return Outcome<PixelImage>::failure("not enough memory to decode it");
    }
}

Outcome<PixelImage> ZipImageReader::decodeChecked(std::size_t index) {
    using Result = Outcome<PixelImage>;
    if (index >= zip_.entries().size()) return Result::failure("zip: no entry " + std::to_string(index));
    const ZipArchive::Entry& entry = zip_.entries()[index];
    if (entry.isDirectory) return Result::failure("a folder, not an image");
    if (entry.size > limits_.maxEntryBytes)
        return Result::failure("declares " + std::to_string(entry.size) + " bytes, more than the " +
                               std::to_string(limits_.maxEntryBytes) + " an image may");
    if (entry.size > limits_.maxTotalBytes - bytes_)
        return Result::failure("the archive's images would inflate to more than " +
                               std::to_string(limits_.maxTotalBytes) + " bytes");

    auto start = zip_.readStart(index, START_BYTES);
    if (!start) return Result::failure(start.error());
    const Bytes& head = start.value();
    const bool png = ImageCodec::looksLikePng(head.data(), head.size());
    if (!png && !ImageCodec::looksLikeJpeg(head.data(), head.size()))
        return Result::failure("image: neither PNG nor JPEG");
    const long long pixelsLeft = limits_.maxTotalPixels - pixels_;
    if (png && head.size() >= START_BYTES && std::memcmp(head.data() + 12, "IHDR", 4) == 0) {
        const long long w = bigEndian32(head.data() + 16), h = bigEndian32(head.data() + 20);
        if (w * h > pixelsLeft)
            return Result::failure("png: its " + std::to_string(w) + "x" + std::to_string(h) +
                                   " pixels are more than the archive has left (" + std::to_string(pixelsLeft) + ")");
    }

    // Counted before decoding: bytes inflated for an entry that then fails still took the time.
    bytes_ += entry.size;
    auto bytes = zip_.read(index, limits_.maxEntryBytes);
    if (!bytes) return Result::failure(bytes.error());
    auto image = ImageCodec::decodeImage(bytes->data(), bytes->size(), pixelsLeft);
    if (image) pixels_ += static_cast<long long>(image->width) * image->height;
    return image;
}

}  // namespace vh
