#pragma once

#include "platform/archive/Outcome.h"
#include "platform/core/PixelImage.h"

namespace vh {

// PNG and JPEG to and from PixelImage (ARGB, not premultiplied). Decoding a damaged or
// truncated file gives an error, and so does a JPEG whose scan data libjpeg finds corrupt
// (it would carry on with made-up pixels), or an image whose pixels cannot be allocated. Cost is linear in the pixels (about a few ms for a
// full-screen image); call it at load time, not per frame. Thread-safe.
class ImageCodec {
public:
    // Images with more pixels than this are refused before any pixel memory is taken.
    static constexpr long long MAX_PIXELS = 64ll << 20;

    // An image of more than maxPixels pixels (at most MAX_PIXELS) is refused once its header
    // is read, before its pixels are allocated.
    static Outcome<PixelImage> decodePng(const std::uint8_t* data, std::size_t size, long long maxPixels = MAX_PIXELS);
    static Outcome<PixelImage> decodeJpeg(const std::uint8_t* data, std::size_t size, long long maxPixels = MAX_PIXELS);
    // PNG or JPEG, told apart by the file's signature.
    static Outcome<PixelImage> decodeImage(const std::uint8_t* data, std::size_t size, long long maxPixels = MAX_PIXELS);

    static Outcome<PixelImage> decodePng(const Bytes& bytes) { return decodePng(bytes.data(), bytes.size()); }
    static Outcome<PixelImage> decodeJpeg(const Bytes& bytes) { return decodeJpeg(bytes.data(), bytes.size()); }
    static Outcome<PixelImage> decodeImage(const Bytes& bytes) { return decodeImage(bytes.data(), bytes.size()); }

    // The width and height a PNG's or JPEG's header declares, read without decoding any
    // pixel (a PNG's first chunk; a JPEG's markers up to its frame header).
    struct Size {
        int width = 0;
        int height = 0;
    };
    static Outcome<Size> readSize(const std::uint8_t* data, std::size_t size);

    static bool looksLikePng(const std::uint8_t* data, std::size_t size);
    static bool looksLikeJpeg(const std::uint8_t* data, std::size_t size);

    // A PNG with alpha of the image.
    static Outcome<Bytes> encodePng(const PixelImage& image);
    // An opaque RGB PNG of the image's colours, written for speed rather than size (fast
    // deflate by runs, each row filtered against its left neighbour): about a quarter of
    // the default writer's time on a game screen, for files about as small (a tenth more).
    // Same pixels, same bytes.
    static Outcome<Bytes> encodePngQuick(const PixelImage& image);
    // A JPEG of the image's colours (alpha is dropped), quality 1 to 100.
    static Outcome<Bytes> encodeJpeg(const PixelImage& image, int quality = 90);
};

}  // namespace vh
