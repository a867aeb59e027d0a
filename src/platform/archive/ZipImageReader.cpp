#include "platform/archive/ZipImageReader.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/archive/ImageCodec.h"

namespace vh {

namespace {

// Enough for a signature and a PNG's header chunk, which the format puts first.
constexpr std::size_t START_BYTES = 24;

}  // namespace

Outcome<PixelImage> ZipImageReader::decode(std::size_t index) {
    auto entry = admit(index);
    if (!entry) return Outcome<PixelImage>::failure(entry.error());
    return decodeAdmitted(entry.value());
}

Outcome<ZipImageReader::Admitted> ZipImageReader::admit(std::size_t index) {
    try {
        return admitChecked(index);
    } catch (const std::bad_alloc&) {
        return Outcome<Admitted>::failure("not enough memory to read it");
    }
}

Outcome<PixelImage> ZipImageReader::decodeAdmitted(const Admitted& entry) {
    try {
        auto image = ImageCodec::decodeImage(entry.bytes.data(), entry.bytes.size(),
                                             static_cast<long long>(entry.width) * entry.height);
        if (image && (image->width != entry.width || image->height != entry.height))
            return Outcome<PixelImage>::failure("image: decoded at another size than its header declares");
        return image;
    } catch (const std::bad_alloc&) {
        return Outcome<PixelImage>::failure("not enough memory to decode it");
    }
}

Outcome<ZipImageReader::Admitted> ZipImageReader::admitChecked(std::size_t index) {
    using Result = Outcome<Admitted>;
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
    auto tooMany = [&](const char* kind, const ImageCodec::Size& size) {
        return Result::failure(std::string(kind) + ": its " + std::to_string(size.width) + "x" +
                               std::to_string(size.height) + " pixels are more than the archive has left (" +
                               std::to_string(pixelsLeft) + ")");
    };
    // A PNG's header is in its first bytes: a PNG past the pixel total is refused uninflated.
    if (png) {
        auto size = ImageCodec::readSize(head.data(), head.size());
        if (!size) return Result::failure(size.error());
        if (static_cast<long long>(size->width) * size->height > pixelsLeft) return tooMany("png", size.value());
    }

    // Counted before decoding: bytes inflated for an entry that then fails still took the time.
    bytes_ += entry.size;
    auto bytes = zip_.read(index, limits_.maxEntryBytes);
    if (!bytes) return Result::failure(bytes.error());
    auto size = ImageCodec::readSize(bytes->data(), bytes->size());
    if (!size) return Result::failure(size.error());
    const long long pixels = static_cast<long long>(size->width) * size->height;
    const long long most = std::min(pixelsLeft, ImageCodec::MAX_PIXELS);
    if (pixels > most)
        return Result::failure(std::string(png ? "png" : "jpeg") + ": image of " + std::to_string(size->width) + "x" +
                               std::to_string(size->height) + " pixels is too large (at most " +
                               std::to_string(most) + ")");
    // Counted as declared, whether or not the decoding then succeeds, so that the verdicts of
    // the later entries do not depend on when (or on which thread) this one is decoded.
    pixels_ += pixels;
    Admitted admitted;
    admitted.bytes = std::move(bytes.value());
    admitted.width = size->width;
    admitted.height = size->height;
    return Result::success(std::move(admitted));
}

}  // namespace vh
