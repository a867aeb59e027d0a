#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zlib.h>

#include "platform/AllocationLimit.h"
#include "platform/archive/ImageCodec.h"
#include "platform/archive/ZipImageReader.h"
#include "platform/archive/ZipWriter.h"

namespace vh {
namespace {

Bytes png(int w, int h) { return ImageCodec::encodePng(PixelImage(w, h, 0xff336699)).value(); }
Bytes jpg(int w, int h) { return ImageCodec::encodeJpeg(PixelImage(w, h, 0xff336699)).value(); }

// A small PNG whose header is rewritten to claim w x h pixels, its checksum made right, so
// that a decoder believes it up to its image data.
Bytes pngClaiming(std::uint32_t w, std::uint32_t h) {
    Bytes b = png(2, 2);
    for (int i = 0; i < 4; ++i) {
        b[16 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
        b[20 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
    }
    uLong crc = crc32(0, b.data() + 12, 17);
    for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return b;
}

ZipArchive archiveOf(std::initializer_list<std::pair<const char*, Bytes>> entries) {
    ZipWriter writer;
    for (const auto& [name, bytes] : entries) writer.add(name, bytes);
    return std::move(ZipArchive::openFromMemory(writer.finish().value()).value());
}

TEST(ZipImageReaderTest, DecodesImagesAndCountsWhatTheyCost) {
    ZipArchive zip = archiveOf({{"a.png", png(20, 10)}, {"b.jpg", jpg(8, 8)}});
    ZipImageReader reader(zip);
    auto a = reader.decode(0);
    ASSERT_TRUE(a) << a.error();
    EXPECT_EQ(a->width, 20);
    auto b = reader.decode(1);
    ASSERT_TRUE(b) << b.error();
    EXPECT_EQ(reader.pixelsDecoded(), 200 + 64);
    EXPECT_EQ(reader.bytesInflated(), zip.entries()[0].size + zip.entries()[1].size);
}

// Each entry is refused for its own reason, and the ones refused before inflating cost no
// inflating; the entries after a refusal are still read.
TEST(ZipImageReaderTest, EntriesPastALimitAreRefusedBeforeTheyAreInflated) {
    ZipImageReader::Limits limits;
    limits.maxEntryBytes = 4096;
    limits.maxTotalBytes = 1u << 20;
    limits.maxTotalPixels = 1000;
    ZipArchive zip = archiveOf({
        {"zeros.png", Bytes(100000, 0)},           // declares more than an image may
        {"junk.png", Bytes(3000, 0)},              // neither PNG nor JPEG
        {"a.png", png(20, 20)},                    // 400 pixels
        {"b.png", png(20, 20)},                    // 800
        {"c.png", png(20, 20)},                    // would be 1200: refused by its header
        {"d.jpg", jpg(20, 20)},                    // refused by the decoder's header check
        {"e.png", png(10, 10)},                    // 900: still fits
    });
    ZipImageReader reader(zip, limits);
    struct Expect {
        bool ok;
        const char* error;
        bool inflated;
    } expected[] = {
        {false, "declares 100000 bytes, more than the 4096", false},
        {false, "neither PNG nor JPEG", false},
        {true, "", true},
        {true, "", true},
        {false, "more than the archive has left (200)", false},
        {false, "too large (at most 200)", true},
        {true, "", true},
    };
    for (std::size_t i = 0; i < zip.entries().size(); ++i) {
        const std::uint64_t before = reader.bytesInflated();
        auto image = reader.decode(i);
        EXPECT_EQ(static_cast<bool>(image), expected[i].ok) << zip.entries()[i].name;
        if (!image) {
            EXPECT_NE(image.error().find(expected[i].error), std::string::npos) << image.error();
        }
        EXPECT_EQ(reader.bytesInflated() > before, expected[i].inflated) << zip.entries()[i].name;
    }
    EXPECT_EQ(reader.pixelsDecoded(), 900);
}

TEST(ZipImageReaderTest, TheArchiveInflatesNoMoreThanItsTotal) {
    ZipImageReader::Limits limits;
    const Bytes image = png(30, 30);
    limits.maxTotalBytes = image.size() * 2 + 10;
    ZipArchive zip = archiveOf({{"a.png", image}, {"b.png", image}, {"c.png", image}});
    ZipImageReader reader(zip, limits);
    EXPECT_TRUE(reader.decode(0));
    EXPECT_TRUE(reader.decode(1));
    auto third = reader.decode(2);
    ASSERT_FALSE(third);
    EXPECT_NE(third.error().find("would inflate to more than"), std::string::npos) << third.error();
}

// With the default limits: a header claiming more pixels than the archive may hold is refused
// before anything is inflated, and a decode whose pixels cannot be allocated is a refused
// entry, not an end of the game.
TEST(ZipImageReaderTest, HugeImagesAndAllocationFailureRefuseTheEntry) {
    ZipArchive zip = archiveOf({{"huge.png", pngClaiming(30000, 30000)}, {"big.png", pngClaiming(4096, 4096)},
                                {"fine.png", png(4, 4)}});
    ZipImageReader reader(zip);
    auto huge = reader.decode(0);
    ASSERT_FALSE(huge);
    EXPECT_NE(huge.error().find("30000x30000"), std::string::npos) << huge.error();
    EXPECT_EQ(reader.bytesInflated(), 0u);
    {
        test::RefuseAllocationsAbove limit(16u << 20);
        auto big = reader.decode(1);
        ASSERT_FALSE(big);
        EXPECT_NE(big.error().find("not enough memory"), std::string::npos) << big.error();
        EXPECT_TRUE(reader.decode(2));
    }
}


// The checks run in entry order and count what each header declares, so the decoding can
// happen later, anywhere and in any order: the verdicts and the pixels are those of decoding
// each entry in turn. An entry that passes its checks and then fails to decode still counts
// its pixels, so the entries after it get the same verdict whether it was decoded or not.
TEST(ZipImageReaderTest, AdmittingInOrderAndDecodingOutOfOrderGivesTheSameVerdictsAndPixels) {
    Bytes broken = png(20, 20);
    broken[broken.size() - 20] ^= 0xff;  // inside the image data: the header still reads
    ZipImageReader::Limits limits;
    limits.maxTotalPixels = 1000;
    ZipArchive zip = archiveOf({{"a.png", png(10, 10)}, {"broken.png", broken}, {"b.jpg", jpg(20, 20)},
                                {"c.png", png(20, 20)}, {"d.png", png(10, 10)}});
    const std::size_t n = zip.entries().size();
    ZipImageReader serial(zip, limits), split(zip, limits);
    std::vector<Outcome<PixelImage>> inTurn;
    for (std::size_t i = 0; i < n; ++i) inTurn.push_back(serial.decode(i));
    std::vector<Outcome<ZipImageReader::Admitted>> admitted;
    for (std::size_t i = 0; i < n; ++i) admitted.push_back(split.admit(i));
    std::vector<Outcome<PixelImage>> later(n);
    for (std::size_t i = n; i-- > 0;)
        later[i] = admitted[i] ? ZipImageReader::decodeAdmitted(admitted[i].value())
                               : Outcome<PixelImage>::failure(admitted[i].error());

    const bool expectedOk[] = {true, false, true, false, true};
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(zip.entries()[i].name);
        EXPECT_EQ(static_cast<bool>(inTurn[i]), expectedOk[i]) << inTurn[i].error();
        ASSERT_EQ(static_cast<bool>(later[i]), static_cast<bool>(inTurn[i]));
        if (inTurn[i])
            EXPECT_EQ(later[i]->argb, inTurn[i]->argb);
        else
            EXPECT_EQ(later[i].error(), inTurn[i].error());
    }
    EXPECT_TRUE(admitted[1]) << "the broken entry's header passes";
    EXPECT_NE(inTurn[3].error().find("more than the archive has left (100)"), std::string::npos) << inTurn[3].error();
    EXPECT_EQ(split.pixelsDecoded(), 1000);
    EXPECT_EQ(serial.pixelsDecoded(), 1000);
}

}  // namespace
}  // namespace vh
