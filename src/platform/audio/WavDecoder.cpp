/*
 * Decodes WAV data from memory or from a path into stereo float at the mixer's rate. Both entry
 * points only open the file with libsndfile and then share decodeOpen, which checks the header,
 * reads the samples, maps the channels to two and resamples if the rate differs. Every failure
 * goes through fail, which prints the reason and yields null. No state is kept between calls.
 */
#include "platform/audio/WavDecoder.h"

#include <samplerate.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vh {

namespace {

Ref<SoundBuffer> fail(const std::string& name, const char* why) {
    std::fprintf(stderr, "sound: \"%s\" cannot be read (%s); it stays silent\n", name.c_str(), why);
    return nullptr;
}

// A read-only file in memory, for libsndfile's virtual file interface.
struct MemoryFile {
    // Borrowed from the caller of decode, not copied.
    const unsigned char* data;
    sf_count_t size;
    sf_count_t at = 0;
};

sf_count_t memLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

// Refuses targets outside 0 to size and leaves the position as it was, so at stays within the
// data. The end itself is a valid target.
sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? f->size : 0;
    sf_count_t to = base + offset;
    if (to < 0 || to > f->size) return -1;
    return f->at = to;
}

sf_count_t memRead(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Near the end only the remaining bytes are handed out, and at the end 0.
    sf_count_t n = count < f->size - f->at ? count : f->size - f->at;
    if (n <= 0) return 0;
    std::memcpy(out, f->data + f->at, static_cast<std::size_t>(n));
    f->at += n;
    return n;
}

// Files are opened with SFM_READ only; this fills the write entry of the callback table.
sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

bool isWav(int format) {
    const int major = format & SF_FORMAT_TYPEMASK;
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
}

// The file's frames as stereo: mono on both sides, the first two of more channels.
std::vector<float> toStereo(const std::vector<float>& in, int channels, sf_count_t frames) {
    if (channels == SoundBuffer::CHANNELS) return in;
    std::vector<float> out(static_cast<std::size_t>(frames) * SoundBuffer::CHANNELS);
    for (sf_count_t i = 0; i < frames; ++i) {
        // Points at the first sample of frame i; a mono frame has just from[0], which goes to both
        // sides.
        const float* from = &in[static_cast<std::size_t>(i * channels)];
        out[static_cast<std::size_t>(2 * i)] = from[0];
        out[static_cast<std::size_t>(2 * i + 1)] = channels > 1 ? from[1] : from[0];
    }
    return out;
}

// Decodes an open file and closes it.
Ref<SoundBuffer> decodeOpen(SNDFILE* file, const SF_INFO& info, const std::string& name) {
    // Closes the file on each way out, including the early failures below.
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};
    if (!isWav(info.format)) return fail(name, "not a WAV file");
    if (info.channels < 1) return fail(name, "no channels");
    if (info.samplerate <= 0) return fail(name, "no sample rate");
    // The frame count comes from the header, so it is limited before it sizes the buffer.
    if (info.frames > WavDecoder::MAX_FRAMES) return fail(name, "too long");
    const double ratio = static_cast<double>(SoundBuffer::SAMPLE_RATE) / info.samplerate;
    // libsamplerate takes ratios from 1/256 to 256; a file at 100 Hz would need 441 and is
    // refused.
    if (!src_is_valid_ratio(ratio)) return fail(name, "sample rate out of range");

    std::vector<float> pcm(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    // A data chunk shorter than its header says gives what is there.
    const sf_count_t frames = pcm.empty() ? 0 : sf_readf_float(file, pcm.data(), info.frames);
    // Drops the zeros after the last frame really read, so they do not become trailing silence.
    pcm.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels));
    std::vector<float> stereo = toStereo(pcm, info.channels, frames);
    if (info.samplerate == SoundBuffer::SAMPLE_RATE || frames == 0) return make<SoundBuffer>(std::move(stereo));

    // Room for the rounded-up result and one frame more: 1000 frames at 48000 Hz scale to 918.75,
    // so 920 are reserved.
    const auto outFrames = static_cast<long>(std::ceil(static_cast<double>(frames) * ratio)) + 1;
    std::vector<float> resampled(static_cast<std::size_t>(outFrames) * SoundBuffer::CHANNELS);
    SRC_DATA job{};
    job.data_in = stereo.data();
    job.input_frames = static_cast<long>(frames);
    job.data_out = resampled.data();
    job.output_frames = outFrames;
    job.src_ratio = ratio;
    if (int err = src_simple(&job, SRC_SINC_FASTEST, SoundBuffer::CHANNELS)) return fail(name, src_strerror(err));
    // The converter reports how many frames it produced; the spare room is cut off.
    resampled.resize(static_cast<std::size_t>(job.output_frames_gen) * SoundBuffer::CHANNELS);
    return make<SoundBuffer>(std::move(resampled));
}

}  // namespace

Ref<SoundBuffer> WavDecoder::decode(const void* data, std::size_t size, const std::string& name) {
    if (!data || size == 0) return fail(name, "empty");
    // libsndfile keeps a pointer to this local, which works because decodeOpen closes the file
    // before this function returns.
    MemoryFile memory{static_cast<const unsigned char*>(data), static_cast<sf_count_t>(size)};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    // With no handle to ask, a null argument fetches the error of the failed open.
    if (!file) return fail(name, sf_strerror(nullptr));
    return decodeOpen(file, info, name);
}

Ref<SoundBuffer> WavDecoder::decodeFile(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return fail(path, sf_strerror(nullptr));
    return decodeOpen(file, info, path);
}

}  // namespace vh
