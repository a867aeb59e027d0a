#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vhtools {

// 16-bit PCM WAV audio, interleaved when stereo.
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int format = 0;  // 1 = PCM
    std::vector<std::int16_t> samples;

    double seconds() const {
        return sampleRate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0;
    }
};

// The canonical RIFF/WAVE layout: a "fmt " chunk and a "data" chunk. Reading walks the
// chunks and skips the ones it does not know.
class WavFile {
public:
    static bool write(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate, int channels,
                      std::string* error);
    // False and `error` when the file is missing, truncated or not 16-bit PCM.
    static bool read(const std::string& path, WavData* out, std::string* error);
};

}  // namespace vhtools
