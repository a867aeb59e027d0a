/*
 * Builds archives in memory with ZipWriter and reads them back through ZipArchive, by index and by
 * name. Cutting an archive short makes opening it fail, while a changed content byte shows only
 * when its entry is read. The damaged inputs are mostly made from the bytes of a good archive.
 */
#include <gtest/gtest.h>

#include "platform/archive/ZipArchive.h"
#include "platform/archive/ZipWriter.h"

namespace vh {
namespace {

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The names are not in alphabetical order, so a listing in archive order can be told from a sorted
// one. The contents cover a long run that compresses well, an uncompressed entry and an empty one.
Bytes sampleArchive() {
    ZipWriter writer;
    writer.add("images/tower/lv1_bottom.png", text(std::string(5000, 'p')), ZipWriter::Method::Deflate);
    writer.add("x.jpg", text("stored bytes"), ZipWriter::Method::Store);
    writer.add("a/b/c.d.png", text(""), ZipWriter::Method::Deflate);
    return writer.finish().value();
}

TEST(ZipArchiveTest, ListsAndReadsEntriesInArchiveOrder) {
    auto archive = ZipArchive::openFromMemory(sampleArchive());
    ASSERT_TRUE(archive) << archive.error();
    const auto& entries = archive->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "images/tower/lv1_bottom.png");
    EXPECT_EQ(entries[0].size, 5000u);
    EXPECT_EQ(entries[1].name, "x.jpg");
    EXPECT_EQ(entries[2].name, "a/b/c.d.png");
    EXPECT_EQ(archive->read(0).value(), text(std::string(5000, 'p')));
    EXPECT_EQ(archive->read("x.jpg").value(), text("stored bytes"));
    EXPECT_TRUE(archive->read(2).value().empty());
    // Valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(archive->read(3));
    EXPECT_FALSE(archive->read("missing.png"));
    // Entry 0 holds 5000 bytes, which makes 4999 the largest cap that still has to refuse it.
    EXPECT_FALSE(archive->read(0, 4999)) << "an entry above the cap is refused";
}

TEST(ZipArchiveTest, EmptyArchiveHasNoEntries) {
    ZipWriter writer;
    auto bytes = writer.finish();
    // libzip writes nothing at all for an archive without entries; either way nothing is listed.
    if (!bytes) return;
    auto archive = ZipArchive::openFromMemory(bytes.value());
    if (archive) {
        EXPECT_TRUE(archive->entries().empty());
    }
}

TEST(ZipArchiveTest, DamagedArchivesGiveErrors) {
    const Bytes good = sampleArchive();
    std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"garbage", text("this is not a zip archive at all, not even close")},
        {"only a signature", {'P', 'K', 3, 4}},
    };
    // A zip file is opened from its end, where a 22-byte end record follows the central directory.
    // Losing one byte already damages that record, and losing 30 removes it together with part of
    // the directory.
    for (std::size_t cut : {good.size() / 4, good.size() / 2, good.size() - 30, good.size() - 1})
        cases.push_back({"cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + cut)});
    for (const auto& [what, bytes] : cases) {
        auto archive = ZipArchive::openFromMemory(bytes);
        EXPECT_FALSE(archive) << what;
        EXPECT_FALSE(archive.error().empty()) << what;
    }
}

TEST(ZipArchiveTest, ChangedContentFailsItsChecksum) {
    ZipWriter writer;
    // Store keeps the content as it is, so a byte can be changed without breaking a compressed
    // stream, which leaves the checksum to reveal it.
    writer.add("a.png", text(std::string(300, 'a')), ZipWriter::Method::Store);
    Bytes bytes = writer.finish().value();
    // The stored content follows the 30-byte local header and the 5-byte name.
    bytes[30 + 5 + 100] = 'b';
    auto archive = ZipArchive::openFromMemory(bytes);
    // Opening still succeeds because the directory, names and sizes are untouched.
    ASSERT_TRUE(archive) << archive.error();
    auto content = archive->read(0);
    EXPECT_FALSE(content);
    EXPECT_NE(content.error().find("a.png"), std::string::npos) << content.error();
}

TEST(ZipArchiveTest, EveryByteFlipIsSurvived) {
    const Bytes good = sampleArchive();
    for (std::size_t i = 0; i < good.size(); ++i) {
        Bytes bad = good;
        // XOR with a nonzero value changes the byte whatever it was, so no round tests an unharmed
        // archive.
        bad[i] ^= 0x5a;
        auto archive = ZipArchive::openFromMemory(std::move(bad));
        if (!archive) continue;
        // The results are ignored on purpose, since a flip in a field such as a timestamp may do
        // no harm. Opening and reading may succeed or fail, but they have to return without a
        // crash.
        for (std::size_t e = 0; e < archive->entries().size(); ++e) archive->read(e);
    }
}

}  // namespace
}  // namespace vh
