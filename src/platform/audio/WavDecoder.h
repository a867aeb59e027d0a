#pragma once

#include <cstddef>
#include <string>

#include "platform/audio/SoundBuffer.h"
#include "platform/core/Ref.h"

namespace vh {

// Decodes WAV files (RIFF, WAVE_FORMAT_EXTENSIBLE and RF64: PCM 8 to 32 bit, IEEE float,
// A-law, mu-law, IMA and MS ADPCM) into the mixer's format: interleaved stereo float at
// SoundBuffer::SAMPLE_RATE. Mono is played on both sides; of more channels the first two
// (front left and right) are kept; another rate is converted with a band-limited resampler.
// Any thread; needs no audio device.
class WavDecoder {
public:
    // Longest sound accepted, in frames at the file's own rate (about 50 minutes at 44.1 kHz).
    static constexpr long long MAX_FRAMES = 1LL << 27;

    // A file that is not a readable WAV gives null and one line on stderr naming `name`.
    static Ref<SoundBuffer> decode(const void* data, std::size_t size, const std::string& name);
    static Ref<SoundBuffer> decodeFile(const std::string& path);
};

}  // namespace vh
