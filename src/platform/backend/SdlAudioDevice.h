#pragma once

#include <cstdint>
#include <string>

namespace vh {

class Mixer;

// SDL's audio output, fed by a Mixer: the device's callback pulls Mixer::mix on SDL's audio
// thread, in interleaved stereo float at SoundBuffer::SAMPLE_RATE (SDL converts to whatever
// the hardware takes). Open for the life of the object; the destructor waits for a running
// callback to return, so the mixer may be destroyed right after it. Game thread only.
//
// Without a usable device ok() is false, error() says why, stderr gets the one line
// "audio: no sound device; running silent", and nothing pulls the mixer: step it with
// Mixer::advance instead, so that sounds still move and complete.
class SdlAudioDevice {
public:
    static constexpr const char* SILENT_NOTICE = "no sound device; running silent";

    explicit SdlAudioDevice(Mixer& mixer, int bufferFrames = 1024);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool ok() const { return device_ != 0; }
    const std::string& error() const { return error_; }
    // Frames per device buffer as obtained: the latency of positions read on the game thread.
    int bufferFrames() const { return bufferFrames_; }

private:
    static void fill(void* mixer, std::uint8_t* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    int bufferFrames_ = 0;
    std::string error_;
};

}  // namespace vh
