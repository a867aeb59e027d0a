#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace vh {

// A decoded sound: interleaved stereo float samples at the mixer's rate. Immutable once
// made, so the game thread and the audio thread may read it at once.
class SoundBuffer {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    // `interleaved` holds left and right samples in turn; a trailing odd sample is dropped.
    explicit SoundBuffer(std::vector<float> interleaved);

    // A silent sound of the given length, for placeholders and tests.
    static Ref<SoundBuffer> silence(double ms);

    std::int64_t frames() const { return frames_; }
    double lengthMs() const { return framesToMs(frames_); }
    const float* samples() const { return samples_.data(); }

    static std::int64_t msToFrames(double ms);
    static double framesToMs(std::int64_t frames);

private:
    std::vector<float> samples_;
    std::int64_t frames_;
};

}  // namespace vh
