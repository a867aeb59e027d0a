/*
 * Converts between 16-bit samples in memory and a WAV file on disk. Both directions hold the whole
 * file in one buffer: writing assembles header and samples and sends them out in a single call,
 * while reading loads the bytes, checks the RIFF envelope and then walks the chunks. The put and
 * get helpers handle numbers byte by byte, low byte first, so the result does not depend on the
 * machine's own byte order.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace vhtools {

namespace {

void put32(std::vector<char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::vector<char>& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
void putTag(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

std::uint32_t get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool WavFile::write(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate, int channels,
                    std::string* error) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field. Three samples make 6 data bytes, so
    // this field holds 42 and the file is 50 bytes long.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, static_cast<std::uint16_t>(channels));
    put32(b, static_cast<std::uint32_t>(sampleRate));
    put32(b, static_cast<std::uint32_t>(sampleRate * channels * 2));
    // Bytes in one frame, which is one sample for each channel: 4 for stereo. At 44100 Hz the byte
    // rate just above is then 176400.
    put16(b, static_cast<std::uint16_t>(channels * 2));
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(b.data(), static_cast<std::streamsize>(b.size()));
    if (!f) {
        if (error) *error = path + ": cannot write";
        return false;
    }
    return true;
}

bool WavFile::read(const std::string& path, WavData* out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::ifstream f(path, std::ios::binary);
    if (!f) return fail("cannot open");
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    if (get32(b.data() + 4) + 8 != b.size()) return fail("RIFF size does not match the file size");
    *out = WavData{};
    bool haveFmt = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const unsigned char* chunk = b.data() + at;
        const std::uint32_t size = get32(chunk + 4);
        // The loop condition guarantees at + 8 fits in the file, so this subtraction cannot wrap
        // around.
        if (size > b.size() - at - 8) return fail("truncated chunk");
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            out->format = get16(chunk + 8);
            out->channels = get16(chunk + 10);
            out->sampleRate = static_cast<int>(get32(chunk + 12));
            out->bitsPerSample = get16(chunk + 22);
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The samples can only be interpreted once the format is known, so the order of the
            // two chunks matters.
            if (!haveFmt) return fail("data before fmt");
            if (out->format != 1 || out->bitsPerSample != 16) return fail("not 16-bit PCM");
            // An odd last byte is dropped by the division.
            out->samples.resize(size / 2);
            for (std::size_t i = 0; i < out->samples.size(); ++i)
                out->samples[i] = static_cast<std::int16_t>(get16(chunk + 8 + 2 * i));
            haveData = true;
        }
        // RIFF pads chunks to an even length without counting the pad byte. A chunk of size 5
        // moves the position by 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData) return fail("missing fmt or data chunk");
    return true;
}

}  // namespace vhtools
