#pragma once

#include <cstddef>
#include <string>

#include "platform/audio/SoundBuffer.h"
#include "platform/core/Ref.h"

namespace vh {

// Decodes WAV files (PCM 8, 16, 24 or 32 bit, IEEE float, the ADPCM kinds SDL reads) into
// the mixer's format: interleaved stereo float at SoundBuffer::SAMPLE_RATE, converting
// sample format, channel count and rate. Any thread; no SDL start-up needed.
class WavDecoder {
public:
    // A file that is not a WAV SDL can read gives null and one line on stderr naming `name`.
    static Ref<SoundBuffer> decode(const void* data, std::size_t size, const std::string& name);
    static Ref<SoundBuffer> decodeFile(const std::string& path);
};

}  // namespace vh
