/*
 * Checks that inflate restores what deflate packed, and that it returns an error instead of bytes
 * when the output would pass the caller's cap or the input is cut short or altered.
 */
#include <gtest/gtest.h>

#include "platform/archive/Zlib.h"

namespace vh {
namespace {

Bytes sample() {
    Bytes b;
    // The cast makes the product unsigned, so squares from i = 65536 on wrap at 2^32 instead of
    // overflowing a signed int.
    for (int i = 0; i < 100000; ++i) b.push_back(static_cast<std::uint8_t>((static_cast<unsigned>(i) * i) % 251));
    return b;
}

TEST(ZlibTest, InflatesWhatDeflateMade) {
    const Bytes plain = sample();
    const Bytes packed = Zlib::deflate(plain.data(), plain.size());
    auto back = Zlib::inflate(packed, plain.size());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), plain);
    Bytes withTail = packed;
    // Inflating stops at the end of the stream, so a stray byte behind it is ignored.
    withTail.push_back(0x42);
    EXPECT_EQ(Zlib::inflate(withTail, plain.size()).value(), plain);
    const Bytes empty = Zlib::deflate(nullptr, 0);
    EXPECT_TRUE(Zlib::inflate(empty, 0).value().empty());
}

TEST(ZlibTest, OutputAboveTheCapIsAnError) {
    const Bytes plain(1 << 20, 0);  // a megabyte of zeros deflates to about a kilobyte
    const Bytes packed = Zlib::deflate(plain.data(), plain.size());
    auto capped = Zlib::inflate(packed, plain.size() - 1);
    EXPECT_FALSE(capped);
    EXPECT_NE(capped.error().find("exceeds"), std::string::npos);
}

TEST(ZlibTest, TruncatedOrDamagedStreamsAreErrors) {
    const Bytes plain = sample();
    const Bytes packed = Zlib::deflate(plain.data(), plain.size());
    // The cap of 16 MiB is far above the 100000 plain bytes, so a failure here comes from the cut.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{2}, packed.size() / 2, packed.size() - 1})
        EXPECT_FALSE(Zlib::inflate(Bytes(packed.begin(), packed.begin() + cut), 1 << 24)) << cut;
    Bytes flipped = packed;
    flipped[packed.size() / 2] ^= 0xff;
    EXPECT_FALSE(Zlib::inflate(flipped, 1 << 24));
    EXPECT_FALSE(Zlib::inflate(Bytes{'h', 'e', 'l', 'l', 'o'}, 1 << 24));
}

}  // namespace
}  // namespace vh
