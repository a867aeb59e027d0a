/*
 * Encodes and decodes PixelImage buffers through ImageCodec and checks what survives and what is
 * refused. Pixels are 32-bit values with alpha in the top byte, then red, green and blue. PNG has
 * to return exact pixels, JPEG close colours, and the quick PNG encoder the same colours made
 * opaque. Bad input is mostly made by editing the bytes of freshly encoded files, and it has to
 * come back as a failed result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/archive/ImageCodec.h"

namespace vh {
namespace {

// Varies alpha, red and green by position, so that swapped axes or channels show up in a
// comparison. Alpha wraps: at x = 36, y = 20 it is 272 & 0xff = 16. Dividing by w and h keeps red
// and green below 255, so they stay within their bytes. Alpha is made unsigned before its shift
// because values from 128 up would reach the sign bit of an int.
PixelImage gradient(int w, int h) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at(x, y) = (static_cast<std::uint32_t>((x * 7 + y) & 0xff) << 24) | ((x * 255 / w) << 16) |
                           ((y * 255 / h) << 8) | 0x40;
    return img;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndStraightAlpha) {
    PixelImage img = gradient(37, 21);
    img.at(0, 0) = 0x80ff0000;  // half-transparent pure red stays pure red
    img.at(1, 0) = 0x00123456;  // colour under zero alpha survives too
    auto png = ImageCodec::encodePng(img);
    ASSERT_TRUE(png) << png.error();
    auto back = ImageCodec::decodePng(png.value());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 21);
    EXPECT_EQ(back->argb, img.argb);
    EXPECT_EQ(ImageCodec::decodeImage(png.value())->argb, img.argb);
}

TEST(ImageCodecTest, JpegDecodesOpaqueWithCloseColours) {
    PixelImage img(16, 16, 0xff3366cc);
    auto jpg = ImageCodec::encodeJpeg(img, 95);
    ASSERT_TRUE(jpg) << jpg.error();
    auto back = ImageCodec::decodeImage(jpg.value());
    ASSERT_TRUE(back) << back.error();
    ASSERT_EQ(back->width, 16);
    ASSERT_EQ(back->height, 16);
    for (std::uint32_t p : back->argb) {
        // JPEG stores no alpha, so the decoder has to fill in 0xff. The colours get a tolerance of
        // 4 because the format is lossy even at quality 95.
        EXPECT_EQ(p >> 24, 0xffu);
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 0x33, 4);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), 0x66, 4);
        EXPECT_NEAR(static_cast<int>(p & 0xff), 0xcc, 4);
    }
}

TEST(ImageCodecTest, TruncatedFilesGiveErrors) {
    const Bytes png = ImageCodec::encodePng(gradient(64, 64)).value();
    const Bytes jpg = ImageCodec::encodeJpeg(gradient(64, 64)).value();
    // Even a file that keeps 95 percent of its bytes is refused, so a partly decoded picture is
    // not passed off as a whole one.
    for (double fraction : {0.05, 0.3, 0.6, 0.95}) {
        Bytes cutPng(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() * fraction));
        Bytes cutJpg(jpg.begin(), jpg.begin() + static_cast<std::ptrdiff_t>(jpg.size() * fraction));
        auto p = ImageCodec::decodePng(cutPng);
        auto j = ImageCodec::decodeJpeg(cutJpg);
        EXPECT_FALSE(p) << fraction;
        EXPECT_FALSE(j) << fraction;
        EXPECT_FALSE(p.error().empty());
        EXPECT_FALSE(j.error().empty());
        EXPECT_FALSE(ImageCodec::decodeImage(cutJpg)) << fraction;
    }
    // Everything but the end marker: the pixels are all there, so this one may decode.
    Bytes noEnd(png.begin(), png.end() - 12);
    // No result is asserted; the call only has to return. The 12 bytes removed are the whole IEND
    // chunk: length, type and checksum of 4 bytes each, without data.
    ImageCodec::decodePng(noEnd);
}

TEST(ImageCodecTest, WrongKindOrGarbageGivesErrors) {
    const Bytes png = ImageCodec::encodePng(gradient(4, 4)).value();
    EXPECT_FALSE(ImageCodec::decodeJpeg(png));
    EXPECT_FALSE(ImageCodec::decodePng(ImageCodec::encodeJpeg(gradient(4, 4)).value()));
    EXPECT_FALSE(ImageCodec::decodeImage(Bytes{}));
    EXPECT_FALSE(ImageCodec::decodeImage(Bytes{'G', 'I', 'F', '8', '9', 'a'}));
    Bytes garbage = png;
    // The signature and the IHDR chunk take 8 + 25 = 33 bytes and IEND the last 12. The damage
    // falls between them, so the header still reads well and the failure has to come from what
    // follows it.
    for (std::size_t i = 40; i < garbage.size() - 12; ++i) garbage[i] = static_cast<std::uint8_t>(i * 31);
    EXPECT_FALSE(ImageCodec::decodePng(garbage));
}

TEST(ImageCodecTest, HugeDeclaredSizeIsRefusedBeforeAllocating) {
    Bytes png = ImageCodec::encodePng(gradient(4, 4)).value();
    // Width and height live at bytes 16..23 of the IHDR chunk; claim 60000 x 60000. The CRC no
    // longer matches, which must be an error too, never a 14 GB allocation.
    png[16] = 0, png[17] = 0, png[18] = 0xea, png[19] = 0x60;
    // The fields are big-endian: 0xea60 is 234 * 256 + 96 = 60000.
    png[20] = 0, png[21] = 0, png[22] = 0xea, png[23] = 0x60;
    EXPECT_FALSE(ImageCodec::decodePng(png));
}

// Offset of the first byte of scan data, just after the start-of-scan segment.
std::size_t scanStart(const Bytes& jpg) {
    // Starts after the two-byte start-of-image marker and steps from segment to segment. A segment
    // is 0xff, a type byte and a big-endian length that counts its own two bytes but not the
    // marker. With a length of 16 the walk goes from 2 to 2 + 2 + 16 = 20.
    for (std::size_t i = 2; i + 4 < jpg.size();) {
        std::size_t length = (std::size_t{jpg[i + 2]} << 8) | jpg[i + 3];
        // 0xda marks the start of scan. Its length covers only the segment's header, and the
        // compressed data follows directly.
        if (jpg[i + 1] == 0xda) return i + 2 + length;
        i += 2 + length;
    }
    // The walk begins at 2, so 0 cannot be a real offset and can stand for not found.
    return 0;
}

// Damage inside the scan data makes libjpeg warn and go on with made-up pixels: the file is
// refused. A warning about the header alone (an unknown JFIF revision) leaves it readable.
TEST(ImageCodecTest, JpegWithCorruptScanDataIsRefused) {
    const Bytes jpg = ImageCodec::encodeJpeg(gradient(64, 48), 90).value();
    const std::size_t scan = scanStart(jpg);
    ASSERT_GT(scan, 0u);
    // The cases below edit at fixed offsets up to scan + 120; this margin keeps them inside the
    // file.
    ASSERT_GT(jpg.size(), scan + 200);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // 0xff 0xd9 is the end-of-image marker, so the first case ends the picture early. The second
    // keeps the last two bytes, so the file still closes with its marker and only the data before
    // it is short.
    const Case cases[] = {
        {"a marker in the middle of the scan", [&](Bytes& b) { b[scan + 100] = 0xff; b[scan + 101] = 0xd9; }},
        {"scan data cut short", [&](Bytes& b) { b.erase(b.begin() + scan + 40, b.end() - 2); }},
        {"garbled entropy-coded data", [&](Bytes& b) { std::fill(b.begin() + scan + 20, b.begin() + scan + 120, 0xfe); }},
    };
    for (const Case& c : cases) {
        Bytes bad = jpg;
        c.damage(bad);
        auto image = ImageCodec::decodeJpeg(bad);
        EXPECT_FALSE(image) << c.what;
        if (!image) {
            EXPECT_NE(image.error().find("jpeg: "), std::string::npos) << image.error();
        }
    }
    Bytes newerJfif = jpg;
    ASSERT_EQ(std::string(newerJfif.begin() + 6, newerJfif.begin() + 10), "JFIF");
    // Byte 11 is the major version: 2 bytes for the start marker, 2 for the segment marker, 2 for
    // the length and 5 for JFIF with its terminating zero come before it. The pixel data is
    // untouched.
    newerJfif[11] = 2;
    auto fine = ImageCodec::decodeJpeg(newerJfif);
    ASSERT_TRUE(fine) << fine.error();
    EXPECT_EQ(fine->width, 64);
}

TEST(ImageCodecTest, QuickPngKeepsEveryColourOpaqueAndTheSamePixelsGiveTheSameBytes) {
    PixelImage img = gradient(801, 13);
    img.at(800, 12) = 0x00ABCDEF;  // a colour under zero alpha is written opaque
    auto png = ImageCodec::encodePngQuick(img);
    ASSERT_TRUE(png) << png.error();
    auto back = ImageCodec::decodePng(png.value());
    ASSERT_TRUE(back) << back.error();
    ASSERT_EQ(back->width, 801);
    ASSERT_EQ(back->height, 13);
    for (std::size_t i = 0; i < img.argb.size(); ++i) ASSERT_EQ(back->argb[i], img.argb[i] | 0xFF000000u) << i;
    // A second encoding has to match byte for byte, so nothing such as a time or leftover state
    // may enter the output.
    EXPECT_EQ(ImageCodec::encodePngQuick(img).value(), png.value());
}

TEST(ImageCodecTest, EncodeRefusesEmptyImages) {
    EXPECT_FALSE(ImageCodec::encodePngQuick(PixelImage()));
    EXPECT_FALSE(ImageCodec::encodePng(PixelImage()));
    EXPECT_FALSE(ImageCodec::encodeJpeg(PixelImage()));
}

}  // namespace
}  // namespace vh
