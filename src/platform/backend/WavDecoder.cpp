/*
 * Turns a WAV held in memory or in a file into a SoundBuffer. Both entry points open an SDL stream
 * on their source and share one path: load the PCM, convert it in a work buffer, copy the floats
 * out. A source that SDL refuses ends in one stderr line and a null result.
 */
#include "platform/backend/WavDecoder.h"

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vh {

namespace {

Ref<SoundBuffer> fail(const std::string& name, const char* why) {
    std::fprintf(stderr, "sound: \"%s\" cannot be read (%s); it stays silent\n", name.c_str(), why);
    return nullptr;
}

Ref<SoundBuffer> decodeFrom(SDL_RWops* rw, const std::string& name) {
    if (!rw) return fail(name, SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* pcm = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw even when loading fails, so no path here closes it.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &pcm, &length)) return fail(name, SDL_GetError());

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, SoundBuffer::CHANNELS,
                          SoundBuffer::SAMPLE_RATE) < 0) {
        SDL_FreeWAV(pcm);
        return fail(name, SDL_GetError());
    }
    // SDL counts bytes in an int, and the conversion may need len_mult times the data's size: with
    // a len_mult of 8, more than 268435455 bytes are refused.
    if (length > static_cast<Uint32>(INT_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1))) {
        SDL_FreeWAV(pcm);
        return fail(name, "too long");
    }
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(work.data(), pcm, length);
    SDL_FreeWAV(pcm);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return fail(name, SDL_GetError());
    // len_cvt holds the result's size only after a conversion.
    int bytes = cvt.needed ? cvt.len_cvt : cvt.len;

    std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return make<SoundBuffer>(std::move(samples));
}

}  // namespace

Ref<SoundBuffer> WavDecoder::decode(const void* data, std::size_t size, const std::string& name) {
    if (!data || size == 0) return fail(name, "empty");
    if (size > static_cast<std::size_t>(INT_MAX)) return fail(name, "too large");
    return decodeFrom(SDL_RWFromConstMem(data, static_cast<int>(size)), name);
}

Ref<SoundBuffer> WavDecoder::decodeFile(const std::string& path) {
    return decodeFrom(SDL_RWFromFile(path.c_str(), "rb"), path);
}

}  // namespace vh
