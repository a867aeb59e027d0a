#include "platform/backend/SdlAudioDevice.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdio>

#include "platform/audio/Mixer.h"

namespace vh {

namespace {

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// While SDL looks for a device, the sound library's own error lines (eight of them when
// there is no sound card) stay off stderr; the outcome is said in one line of ours.
struct QuietSoundLibrary {
    QuietSoundLibrary() { snd_lib_error_set_handler(&quietAlsa); }
    ~QuietSoundLibrary() { snd_lib_error_set_handler(nullptr); }
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(Mixer& mixer, int bufferFrames) : mixer_(mixer) {
    QuietSoundLibrary quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("SDL audio did not start: ") + SDL_GetError();
        std::fprintf(stderr, "audio: %s\n", SILENT_NOTICE);
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = SoundBuffer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = SoundBuffer::CHANNELS;
    want.samples = static_cast<Uint16>(bufferFrames > 0 && bufferFrames <= 8192 ? bufferFrames : 1024);
    want.callback = &SdlAudioDevice::fill;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts from our format to the hardware's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = std::string("no audio device: ") + SDL_GetError();
        std::fprintf(stderr, "audio: %s\n", SILENT_NOTICE);
        return;
    }
    bufferFrames_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::fill(void* mixer, std::uint8_t* stream, int bytes) {
    int frames = bytes / static_cast<int>(sizeof(float) * SoundBuffer::CHANNELS);
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace vh
