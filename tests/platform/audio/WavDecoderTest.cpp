/*
 * Builds WAV files in memory and checks that WavDecoder turns them into stereo float sound at the
 * mixer's rate, or into null when they can't be read. The wav helper writes a 44-byte header in
 * front of raw sample bytes, which bytesOf makes from typed samples or a test spells out by hand.
 * The header fields follow from the arguments, so one wrong argument is enough to make a broken
 * file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/WavDecoder.h"

using namespace vh;

namespace {

// A RIFF WAVE file around `data`: format 1 (PCM) or 3 (IEEE float).
std::vector<std::uint8_t> wav(int format, int channels, int rate, int bits,
                              const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    // Writes the low n bytes of v, lowest first, as RIFF wants: put(44100, 4) gives 44 AC 00 00 in
    // hex.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The size counts all that follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data chunk's header, then the data.
    put(static_cast<std::uint32_t>(36 + data.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(static_cast<std::uint32_t>(format), 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: stereo 32-bit float at 44100 Hz gives 352800 and 8.
    put(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(static_cast<std::uint32_t>(bits), 2);
    tag("data");
    put(static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

template <class T>
std::vector<std::uint8_t> bytesOf(const std::vector<T>& v) {
    std::vector<std::uint8_t> b(v.size() * sizeof(T));
    // Copies the samples in the machine's own byte order, so T must be a plain number type.
    std::memcpy(b.data(), v.data(), b.size());
    return b;
}

}  // namespace

TEST(WavDecoder, StereoFloatAtTheMixerRateComesThroughUnchanged) {
    std::vector<float> pcm;
    for (int i = 0; i < 441; ++i) {
        pcm.push_back(0.001f * static_cast<float>(i));
        pcm.push_back(-0.5f);
    }
    auto file = wav(3, 2, 44100, 32, bytesOf(pcm));
    auto sound = WavDecoder::decode(file.data(), file.size(), "float");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->frames(), 441);
    EXPECT_DOUBLE_EQ(sound->lengthMs(), 10);
    // Samples are interleaved, so frame 100 has its left at index 200 and its right at 201; the
    // left was written as 0.001 * 100.
    EXPECT_FLOAT_EQ(sound->samples()[2 * 100], 0.1f);
    EXPECT_FLOAT_EQ(sound->samples()[2 * 100 + 1], -0.5f);
}

TEST(WavDecoder, MonoSixteenBitAtHalfTheRateIsWidenedAndResampled) {
    std::vector<std::int16_t> pcm(2205, 16384);  // 100 ms at 22050 Hz, half of full scale
    auto file = wav(1, 1, 22050, 16, bytesOf(pcm));
    auto sound = WavDecoder::decode(file.data(), file.size(), "mono");
    ASSERT_TRUE(sound);
    // Resampling may give slightly more or fewer frames, so a millisecond either way, about 44
    // frames, is allowed.
    EXPECT_NEAR(sound->lengthMs(), 100, 1.0);
    // The middle frame lies far from both ends, where a resampler has no neighbours to work from.
    std::int64_t mid = sound->frames() / 2;
    EXPECT_NEAR(sound->samples()[2 * mid], 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(sound->samples()[2 * mid], sound->samples()[2 * mid + 1]);
}

// Each sample width at half of full scale, and the first two of four channels kept.
TEST(WavDecoder, EverySampleWidthAndChannelCountComesOutAsStereoFloat) {
    struct Case {
        const char* what;
        int channels, bits;
        std::vector<std::uint8_t> frame;  // one frame, little-endian
        float left, right;
    };
    // Eight-bit samples are centred on 128, so 0xC0 is (192 - 128) / 128 = 0.5; the wider ones are
    // signed, and 0x400000 / 0x800000 is 0.5 too. The last two of the four channels hold the
    // extremes, so mixing them in would shift the result.
    const Case cases[] = {
        {"8 bit unsigned", 1, 8, {0xC0}, 0.5f, 0.5f},
        {"24 bit", 1, 24, {0x00, 0x00, 0x40}, 0.5f, 0.5f},
        {"32 bit", 1, 32, {0x00, 0x00, 0x00, 0x40}, 0.5f, 0.5f},
        {"four channels", 4, 16, {0x00, 0x40, 0x00, 0xE0, 0xFF, 0x7F, 0x00, 0x80}, 0.5f, -0.25f},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> data;
        for (int i = 0; i < 100; ++i) data.insert(data.end(), c.frame.begin(), c.frame.end());
        auto file = wav(1, c.channels, 44100, c.bits, data);
        auto sound = WavDecoder::decode(file.data(), file.size(), c.what);
        ASSERT_TRUE(sound) << c.what;
        EXPECT_EQ(sound->frames(), 100) << c.what;
        // Indexes 100 and 101 are the left and right of frame 50.
        EXPECT_NEAR(sound->samples()[100], c.left, 1e-4f) << c.what;
        EXPECT_NEAR(sound->samples()[101], c.right, 1e-4f) << c.what;
    }
}

TEST(WavDecoder, BrokenFilesGiveNothingAndNoCrash) {
    std::vector<std::int16_t> pcm(100, 1);
    auto good = wav(1, 1, 22050, 16, bytesOf(pcm));
    std::string garbage = "this is not a sound file at all, not even close";
    // Thirty bytes end inside the fmt chunk, halfway through its bytes-per-second field.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 30);
    auto badFormat = wav(77, 1, 22050, 16, bytesOf(pcm));
    auto noChannels = wav(1, 0, 22050, 16, bytesOf(pcm));

    EXPECT_EQ(WavDecoder::decode(garbage.data(), garbage.size(), "garbage"), nullptr);
    EXPECT_EQ(WavDecoder::decode(truncated.data(), truncated.size(), "truncated"), nullptr);
    EXPECT_EQ(WavDecoder::decode(badFormat.data(), badFormat.size(), "format"), nullptr);
    EXPECT_EQ(WavDecoder::decode(noChannels.data(), noChannels.size(), "channels"), nullptr);
    EXPECT_EQ(WavDecoder::decode(nullptr, 0, "empty"), nullptr);
    EXPECT_EQ(WavDecoder::decodeFile("/nonexistent/sound.wav"), nullptr);
}
