/*
 * Decodes PNG and JPEG data in memory into 32-bit ARGB pixels and encodes such pixels again. The
 * first bytes decide the format, and each public decoder or encoder returns either its result or
 * an error text in an Outcome. The decoders compare the declared dimensions with a pixel limit
 * before they allocate the pixels. PNG goes through libpng's simplified interface, apart from the
 * quick encoder, which writes row by row. The JPEG code and the quick encoder leave a library
 * error by longjmp, so their buffers and error state are created before the jump point is set.
 */
#include "platform/archive/ImageCodec.h"

#include <algorithm>
#include <new>
#include <string>
#include <bit>
#include <cstdlib>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace vh {

namespace {

// A pixel is one number, 0xAARRGGBB, and the host decides how its bytes lie in memory. On a
// little-endian host 0xff102030 is stored as 30 20 10 ff, so the libraries are asked for B, G, R,
// A there and for A, R, G, B elsewhere.
constexpr bool LITTLE_ENDIAN_HOST = std::endian::native == std::endian::little;

// Reads four bytes, which the caller must have checked to be there: 00 00 03 20 gives 800.
// Widening before the shift keeps a first byte of 0x80 or more out of the sign bit of an int.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// libpng's simplified reader pads a file that ends inside its image data with zeros and
// calls that a warning. Walking the chunks first catches every file that stops early: each
// chunk must fit, and the last one must be IEND.
bool pngChunksComplete(const std::uint8_t* data, std::size_t size) {
    // Starts behind the 8 signature bytes. The caller must have matched the signature first: with
    // fewer than 8 bytes size - at would wrap round to a huge number.
    std::size_t at = 8;
    // 12 bytes are the least a chunk takes: 4 of length, 4 of type and 4 of checksum. The checksum
    // is not compared here.
    while (size - at >= 12) {
        std::uint32_t length = bigEndian32(data + at);
        // Compares with what is left instead of adding to the length, so a huge declared length
        // cannot overflow the test.
        if (length > size - at - 12) return false;
        bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        // A header chunk with 13 data bytes moves at from 8 to 33. Bytes after IEND are not looked
        // at.
        at += 12 + length;
        if (end) return true;
    }
    return false;
}

// The product is formed in long long, where two dimensions of up to 2^31 - 1 still fit. A caller
// can lower the limit below MAX_PIXELS but not raise it; a zero or negative dimension is refused
// as well.
bool tooLarge(long long w, long long h, long long maxPixels) {
    return w <= 0 || h <= 0 || w * h > std::min(maxPixels, ImageCodec::MAX_PIXELS);
}

std::string tooLargeText(long long w, long long h, long long maxPixels) {
    return "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is too large (at most " +
           std::to_string(std::min(maxPixels, ImageCodec::MAX_PIXELS)) + ")";
}

// mgr has to stay the first member: libjpeg knows only the address of mgr, and the two handlers
// below cast that address back to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool damaged = false;  // a warning that the data is cut short or corrupt
    long long maxPixels = ImageCodec::MAX_PIXELS;
    char message[JMSG_LENGTH_MAX] = {0};
};

// libjpeg requires that this handler does not return, and its default one ends the process. The
// message is formatted before the jump, while the failing call's details are still in place.
[[noreturn]] void jpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    err->mgr.format_message(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// libjpeg only warns about a file that ends early or whose scan data is corrupt, and goes on
// with grey or made-up pixels; for us such a file is a broken one. Warnings about the
// header's details (an unknown JFIF revision, an Adobe colour code) leave the pixels alone.
void jpegMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    // Levels from 0 up are trace messages, negative ones are warnings. Once damage is noted, later
    // warnings no longer replace its message.
    if (level >= 0 || err->damaged) return;
    switch (err->mgr.msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_MUST_RESYNC:
        case JWRN_NOT_SEQUENTIAL:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_TOO_MUCH_DATA:
            err->damaged = true;
            err->mgr.format_message(cinfo, err->message);
            break;
        default: break;
    }
}

// Sizes the image's pixels; false when memory runs out (nothing is thrown through libjpeg).
bool allocatePixels(PixelImage& image) {
    try {
        // Both factors are widened before they are multiplied; as int the product would overflow
        // from 46341x46341 on.
        image.argb.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
        return true;
    } catch (const std::bad_alloc&) {
        image.argb = {};
        return false;
    }
}

// Everything that the longjmp may skip lives outside this function's frame, so no destructor
// is jumped over.
// With headerOnly, only the image's width and height are read into `out`, no pixel.
bool decodeJpegInto(const std::uint8_t* data, std::size_t size, PixelImage& out, JpegError& err,
                    bool headerOnly = false) {
    jpeg_decompress_struct cinfo;
    // Fills in the default handlers, so the two replacements have to be set after it.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.emit_message = jpegMessage;
    // The jump point must be set before the first library call that can fail. A libjpeg error in
    // any call below comes back here with the message already in err.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // libjpeg reads straight from data without copying it, so the caller's bytes must stay valid
    // until the decoder is destroyed.
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // This path ends before the pixel limit is tested, so the size of a picture that decoding
    // would refuse can still be read.
    if (headerOnly) {
        // libjpeg refuses dimensions past 65500.
        out.width = static_cast<int>(cinfo.image_width);
        out.height = static_cast<int>(cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return !err.damaged;
    }
    // Tested before decompression starts, so that an oversized picture costs neither libjpeg's
    // working buffers nor the pixel array.
    if (tooLarge(cinfo.image_width, cinfo.image_height, err.maxPixels)) {
        std::snprintf(err.message, sizeof err.message, "%s",
                      tooLargeText(cinfo.image_width, cinfo.image_height, err.maxPixels).c_str());
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Must be set after the header is read, which chooses a default, and before decompression
    // starts. With four bytes a pixel, one decoded row fills exactly width elements of argb.
    cinfo.out_color_space = LITTLE_ENDIAN_HOST ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&cinfo);
    // The output dimensions are valid only once decompression has started.
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    if (!allocatePixels(out)) {
        std::snprintf(err.message, sizeof err.message, "not enough memory for its pixels");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // jpeg_read_scanlines advances output_scanline itself. Each row is written straight to its
    // place: in a picture 100 wide, row 2 starts at element 200. The loop ends early once a
    // warning has marked the data as damaged.
    while (cinfo.output_scanline < cinfo.output_height && !err.damaged) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.argb.data() + static_cast<std::size_t>(cinfo.output_scanline) * out.width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Finishing before all rows are read is an error in libjpeg, so it is left out after damage.
    // Finishing reads on to the end marker and can itself set the flag, which is why the flag is
    // tested again below.
    if (!err.damaged) jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (err.damaged && err.mgr.msg_code == JWRN_JPEG_EOF)
        std::snprintf(err.message, sizeof err.message, "file ends before the image does");
    return !err.damaged;
}

// Given a null buffer, libjpeg allocates the output itself with malloc. The pointer and size are
// final only after jpeg_finish_compress, and the caller then owns the memory.
bool encodeJpegInto(const PixelImage& image, int quality, unsigned char** buffer, unsigned long* size, JpegError& err) {
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    // The component count and colour space must be set before jpeg_set_defaults, which derives the
    // file's colour space from them. The quality comes after it, since the defaults set one too.
    // JPEG stores no alpha, so the fourth byte of each pixel is dropped.
    cinfo.input_components = 4;
    cinfo.in_color_space = LITTLE_ENDIAN_HOST ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, though the compressor only reads the row.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(
            image.argb.data() + static_cast<std::size_t>(cinfo.next_scanline) * image.width));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool ImageCodec::looksLikePng(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The length is tested first, so shorter data is never read past its end.
    return size >= 8 && std::memcmp(data, sig, 8) == 0;
}

bool ImageCodec::looksLikeJpeg(const std::uint8_t* data, std::size_t size) {
    // The first two bytes are the start-of-image marker; the third opens the next marker.
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

Outcome<ImageCodec::Size> ImageCodec::readSize(const std::uint8_t* data, std::size_t size) {
    using Result = Outcome<Size>;
    if (looksLikePng(data, size)) {
        // The positions are fixed: 8 signature bytes, 4 of length, the type at 12, the width at 16
        // and the height at 20, hence at least 24 bytes. Nothing after them is read, so a file cut
        // off later still gives its size.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return Result::failure("png: no header chunk first");
        const std::uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
        // The format allows at most 2^31 - 1 either way.
        if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu)
            return Result::failure("png: its header declares " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
        return Result::success({static_cast<int>(w), static_cast<int>(h)});
    }
    if (looksLikeJpeg(data, size)) {
        PixelImage header;
        JpegError err;
        // The last argument stops after the header, so header gets its dimensions but no pixels.
        if (!decodeJpegInto(data, size, header, err, true)) return Result::failure(std::string("jpeg: ") + err.message);
        return Result::success({header.width, header.height});
    }
    return Result::failure("image: neither PNG nor JPEG");
}

Outcome<PixelImage> ImageCodec::decodePng(const std::uint8_t* data, std::size_t size, long long maxPixels) {
    if (!looksLikePng(data, size)) return Outcome<PixelImage>::failure("png: not a PNG file");
    // Relies on the signature check above, because it starts 8 bytes into the data.
    if (!pngChunksComplete(data, size)) return Outcome<PixelImage>::failure("png: file is truncated");
    png_image image;
    // libpng expects the struct zeroed and its version set before reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return Outcome<PixelImage>::failure(std::string("png: ") + image.message);
    // When the begin call fails, libpng has already released its state. From here on reading has
    // begun, so each early return has to free it.
    if (tooLarge(image.width, image.height, maxPixels)) {
        png_image_free(&image);
        return Outcome<PixelImage>::failure("png: " + tooLargeText(image.width, image.height, maxPixels));
    }
    // libpng converts palette, grey and 16-bit pictures to this format, so the code below needs no
    // case for them.
    image.format = LITTLE_ENDIAN_HOST ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    PixelImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    if (!allocatePixels(out)) {
        png_image_free(&image);
        return Outcome<PixelImage>::failure("png: not enough memory for its pixels");
    }
    // A row stride of 0 means rows without gaps, the layout of argb.
    if (!png_image_finish_read(&image, nullptr, out.argb.data(), 0, nullptr)) {
        std::string text = image.message;
        png_image_free(&image);
        return Outcome<PixelImage>::failure("png: " + text);
    }
    // Warnings about the image data itself mean that pixels were made up.
    if ((image.warning_or_error & PNG_IMAGE_WARNING) != 0) {
        // The message is the only clue to what a warning is about. One that names none of these
        // phrases is let through and the picture is accepted.
        std::string text = image.message;
        if (text.find("image data") != std::string::npos || text.find("compressed data") != std::string::npos ||
            text.find("IDAT") != std::string::npos)
            return Outcome<PixelImage>::failure("png: " + text);
    }
    return Outcome<PixelImage>::success(std::move(out));
}

Outcome<PixelImage> ImageCodec::decodeJpeg(const std::uint8_t* data, std::size_t size, long long maxPixels) {
    if (!looksLikeJpeg(data, size)) return Outcome<PixelImage>::failure("jpeg: not a JPEG file");
    PixelImage out;
    JpegError err;
    // Carries the caller's limit into the decoder, which reads it from the error struct.
    err.maxPixels = maxPixels;
    if (!decodeJpegInto(data, size, out, err)) return Outcome<PixelImage>::failure(std::string("jpeg: ") + err.message);
    return Outcome<PixelImage>::success(std::move(out));
}

Outcome<PixelImage> ImageCodec::decodeImage(const std::uint8_t* data, std::size_t size, long long maxPixels) {
    if (looksLikePng(data, size)) return decodePng(data, size, maxPixels);
    if (looksLikeJpeg(data, size)) return decodeJpeg(data, size, maxPixels);
    return Outcome<PixelImage>::failure("image: neither PNG nor JPEG");
}

Outcome<Bytes> ImageCodec::encodePng(const PixelImage& image) {
    // The pixels are handed on through raw pointers, so their number has to match the dimensions
    // exactly.
    if (image.empty() || image.argb.size() != static_cast<std::size_t>(image.width) * image.height)
        return Outcome<Bytes>::failure("png: nothing to encode");
    // libpng's write side wants bytes in R, G, B, A order whatever the host.
    std::vector<std::uint8_t> rgba(image.argb.size() * 4);
    // 0x80ff4020 becomes the bytes ff 40 20 80: red, green, blue, then alpha.
    for (std::size_t i = 0; i < image.argb.size(); ++i) {
        std::uint32_t p = image.argb[i];
        rgba[i * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This is a macro that takes the struct itself, not its address. It runs a full encoding only
    // to count the bytes; the call below encodes again into a buffer of that size.
    if (!png_image_write_get_memory_size(png, size, 0, rgba.data(), 0, nullptr))
        return Outcome<Bytes>::failure(std::string("png: ") + png.message);
    Bytes out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), 0, nullptr))
        return Outcome<Bytes>::failure(std::string("png: ") + png.message);
    // The second call sets size to the number of bytes really written.
    out.resize(size);
    return Outcome<Bytes>::success(std::move(out));
}

namespace {

struct PngWriteError {
    std::jmp_buf jump;
    char message[200] = "";
};

// Must not return to libpng. The text is copied before the jump because it may lie in a frame that
// the jump leaves; a message longer than the array is cut.
void pngWriteFailed(png_structp png, png_const_charp message) {
    auto* err = static_cast<PngWriteError*>(png_get_error_ptr(png));
    std::snprintf(err->message, sizeof err->message, "%s", message);
    std::longjmp(err->jump, 1);
}

// Takes the place of libpng's own handler, which prints warnings to standard error.
void pngWriteWarning(png_structp, png_const_charp) {}

// libpng hands over the file in pieces, in order; the I/O pointer is the Bytes object given to
// png_set_write_fn.
void pngAppend(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing is buffered here, but the function is still needed: given none, libpng falls back to a
// flush that takes the I/O pointer for a FILE.
void pngFlush(png_structp) {}

}  // namespace

// Trades file size for speed and writes RGB only, so alpha is lost and a transparent pixel shows
// its stored colour.
Outcome<Bytes> ImageCodec::encodePngQuick(const PixelImage& image) {
    if (image.empty() || image.argb.size() != static_cast<std::size_t>(image.width) * image.height)
        return Outcome<Bytes>::failure("png: nothing to encode");
    Bytes out;
    // A starting guess of one byte a pixel, a third of the raw RGB size; pngAppend lets it grow
    // past that.
    out.reserve(image.argb.size());
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 3);
    PngWriteError err;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, pngWriteFailed, pngWriteWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures: info is null when either struct could not be made, and the destroy
    // call accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Outcome<Bytes>::failure("png: out of memory");
    }
    // libpng errors in the calls below land here. png and info are not changed after this point,
    // so their values still hold after the jump.
    if (setjmp(err.jump)) {
        png_destroy_write_struct(&png, &info);
        return Outcome<Bytes>::failure(std::string("png: ") + err.message);
    }
    png_set_write_fn(png, &out, pngAppend, pngFlush);
    // These settings work together and must precede the header. The Sub filter stores each byte
    // minus the one three before it, so two pixels 10 20 30 become 10 20 30 0 0 0, and the
    // run-length strategy packs such zeros at little cost.
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, 3 /* Z_RLE */);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* from = image.argb.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            row[x * 3 + 0] = static_cast<std::uint8_t>(from[x] >> 16);
            row[x * 3 + 1] = static_cast<std::uint8_t>(from[x] >> 8);
            row[x * 3 + 2] = static_cast<std::uint8_t>(from[x]);
        }
        // libpng is done with the row when this returns, so one buffer serves all rows.
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return Outcome<Bytes>::success(std::move(out));
}

Outcome<Bytes> ImageCodec::encodeJpeg(const PixelImage& image, int quality) {
    if (image.empty() || image.argb.size() != static_cast<std::size_t>(image.width) * image.height)
        return Outcome<Bytes>::failure("jpeg: nothing to encode");
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    JpegError err;
    // A quality outside the range is moved to its nearest end: 0 becomes 1 and 150 becomes 100.
    bool ok = encodeJpegInto(image, std::clamp(quality, 1, 100), &buffer, &size, err);
    Bytes out;
    if (ok) out.assign(buffer, buffer + size);
    // The memory came from malloc inside libjpeg, so it goes back through free, after its bytes
    // are copied to out.
    std::free(buffer);
    if (!ok) return Outcome<Bytes>::failure(std::string("jpeg: ") + err.message);
    return Outcome<Bytes>::success(std::move(out));
}

}  // namespace vh
