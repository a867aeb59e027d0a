/*
 * Stores interleaved samples with their frame count and converts between milliseconds and frames
 * at SAMPLE_RATE.
 */
#include "platform/audio/SoundBuffer.h"

#include <cmath>

namespace vh {

SoundBuffer::SoundBuffer(std::vector<float> interleaved) : samples_(std::move(interleaved)) {
    if (samples_.size() % CHANNELS != 0) samples_.pop_back();
    frames_ = static_cast<std::int64_t>(samples_.size() / CHANNELS);
}

Ref<SoundBuffer> SoundBuffer::silence(double ms) {
    std::int64_t frames = msToFrames(ms);
    // A negative length gives an empty sound.
    return make<SoundBuffer>(std::vector<float>(static_cast<std::size_t>(frames > 0 ? frames : 0) * CHANNELS, 0.0f));
}

std::int64_t SoundBuffer::msToFrames(double ms) {
    // Rounds to the nearest frame: 1 ms is 44.1 frames and gives 44.
    return static_cast<std::int64_t>(std::llround(ms * SAMPLE_RATE / 1000.0));
}

double SoundBuffer::framesToMs(std::int64_t frames) {
    return static_cast<double>(frames) * 1000.0 / SAMPLE_RATE;
}

}  // namespace vh
