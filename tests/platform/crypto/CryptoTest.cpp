/*
 * Checks digest, Base64 and random helpers, mostly against fixed expected text. Base64 has two
 * decoders: the strict one returns a result that tests false on malformed text, while the lenient
 * one returns whatever whole bytes it could collect. Random output has no expected value, so those
 * tests look at its format and at repeats.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/SecureRandom.h"

namespace vh {
namespace {

TEST(DigestTest, Sha1MatchesTheStandardVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
    };
    for (const auto& c : cases) EXPECT_EQ(Digest::sha1Hex(c.input), c.digest) << c.input.substr(0, 40);
}

TEST(DigestTest, Sha1TakesTheUtf8Bytes) {
    // "骑士" is E9 AA 91 E5 A3 AB in UTF-8.
    EXPECT_EQ(Digest::sha1Hex("骑士"), Digest::sha1Hex("\xe9\xaa\x91\xe5\xa3\xab"));
    EXPECT_NE(Digest::sha1Hex("骑士"), Digest::sha1Hex("骑"));
    // The explicit length keeps the leading zero byte, which would otherwise end the literal and
    // give an empty string.
    EXPECT_EQ(Digest::hex(std::string("\x00\xff\x10", 3)), "00ff10");
}

TEST(Base64Test, RfcVectorsBothWays) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::encode(bytes), text);
        EXPECT_EQ(Base64::decode(text), bytes) << text;
        EXPECT_EQ(Base64::decodeLenient(text), bytes) << text;
    }
}

TEST(Base64Test, LongInputHasNoLineBreaks) {
    std::string bytes(3000, 'x');
    std::string text = Base64::encode(bytes);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // 3000 bytes are 1000 groups of three, each giving four characters, so there is no padding.
    EXPECT_EQ(text.size(), 4000u);
    EXPECT_EQ(Base64::decode(text), bytes);
}

TEST(Base64Test, StrictDecodeRefusesMalformedText) {
    // Strict decoding wants full groups of four with padding just at the end: "Zg" is short, and
    // "Zg==Zg==" goes on after its padding.
    for (const char* text : {"Zg=", "Zg", "Z===", "====", "Zm9v\n", " Zm9v", "Zm=v", "Zm9*", "Zg==Zg=="})
        EXPECT_FALSE(Base64::decode(text)) << text;
}

TEST(Base64Test, LenientDecodeSkipsStrangersAndKeepsWholeBytes) {
    EXPECT_EQ(Base64::decodeLenient("Zm9v\nYmFy"), "foobar");
    // Without the space and the asterisk, six symbols hold 36 bits: four bytes, with the last 4
    // bits dropped.
    EXPECT_EQ(Base64::decodeLenient("Zm 9v*Ym"), "foob");
    EXPECT_EQ(Base64::decodeLenient("Zm9vY"), "foo");
    // Padding ends the lenient decode, so the valid group after it is ignored.
    EXPECT_EQ(Base64::decodeLenient("Zg==Zm9v"), "f");
    EXPECT_EQ(Base64::decodeLenient("骑士"), "");
}

TEST(SecureRandomTest, UuidHasVersionAndVariantAndDiffers) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string id = SecureRandom::uuid4();
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(id[8], '-');
        EXPECT_EQ(id[13], '-');
        EXPECT_EQ(id[14], '4');
        // The variant sets the top two bits of this digit to 10, which leaves 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(SecureRandom::bytes(0).size(), 0u);
    EXPECT_NE(SecureRandom::bytes(32), SecureRandom::bytes(32));
}

}  // namespace
}  // namespace vh
