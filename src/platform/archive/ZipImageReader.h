#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/archive/Outcome.h"
#include "platform/archive/ZipArchive.h"
#include "platform/core/PixelImage.h"

namespace vh {

// Decodes the image entries of one archive under limits that a hostile archive cannot get
// past: an entry that declares more bytes than an image may is refused before it is inflated;
// so is one whose first bytes are neither a PNG nor a JPEG signature, and a PNG whose header
// asks for more pixels than the archive has left. The bytes inflated and the pixels that the
// images' headers declare are counted over the whole archive, and an entry past either total
// is refused. Running out of memory refuses the entry. Each refusal is an error of that entry
// alone.
//
// The checks and the decoding are two steps: admit() runs every check and counts the entry
// (call it in entry order, on one thread: the verdicts depend on that order alone), and
// decodeAdmitted() makes the pixels of an admitted entry, on any thread, in any order, with the
// same result. decode() is both steps at once.
//
// Cost: admit() inflates the entry and reads its header; decodeAdmitted() is linear in the
// entry's bytes and pixels.
class ZipImageReader {
public:
    struct Limits {
        // The game's largest image entry is about 120 KB, and its 45 images hold 13.6 million
        // pixels in all: these leave room for several times the art.
        std::uint64_t maxEntryBytes = 16ull << 20;
        std::uint64_t maxTotalBytes = 64ull << 20;
        long long maxTotalPixels = 64ll << 20;
    };

    // An entry that passed the checks: its inflated bytes and the size its header declares.
    struct Admitted {
        Bytes bytes;
        int width = 0;
        int height = 0;
    };

    explicit ZipImageReader(const ZipArchive& zip) : ZipImageReader(zip, Limits{}) {}
    ZipImageReader(const ZipArchive& zip, Limits limits) : zip_(zip), limits_(limits) {}

    Outcome<PixelImage> decode(std::size_t index);
    Outcome<Admitted> admit(std::size_t index);
    // Thread-safe; touches neither the reader nor its archive.
    static Outcome<PixelImage> decodeAdmitted(const Admitted& entry);

    std::uint64_t bytesInflated() const { return bytes_; }
    // The pixels of the admitted entries, as their headers declare them.
    long long pixelsDecoded() const { return pixels_; }

private:
    Outcome<Admitted> admitChecked(std::size_t index);

    const ZipArchive& zip_;
    Limits limits_;
    std::uint64_t bytes_ = 0;
    long long pixels_ = 0;
};

}  // namespace vh
