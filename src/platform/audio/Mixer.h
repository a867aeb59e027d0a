#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/SoundBuffer.h"
#include "platform/audio/MixerChannel.h"
#include "platform/core/Ref.h"

namespace vh {

// The sound mixer: a fixed number of channels, each playing one sound from a start
// position with a loop count and a volume, summed into interleaved stereo float at
// SoundBuffer::SAMPLE_RATE under a master volume.
//
// Threads: play, volume, stop, positions and deliverCompletions belong to the game thread;
// mix belongs to the audio thread (the device callback). The two share only a command
// queue and the published channel positions, under one lock that mix holds just long enough
// to take the commands and to publish; the summing runs outside it. mix never allocates.
//
// Headless, nothing pulls mix: the frame loop calls advance(ms) with the virtual clock's
// step, which runs the same code at the exact sample count into no buffer, so positions
// and completions are the same as with a device. Use either a device or advance, not both.
class Mixer {
public:
    static constexpr int CHANNEL_COUNT = 32;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Plays `sound` from `startMs` (clamped to the sound) `loops` times in all (below 1
    // counts as 1). Returns null when every channel is busy: a channel is busy from play
    // until stop or until its completion is delivered.
    Ref<MixerChannel> play(const Ref<SoundBuffer>& sound, double startMs = 0, int loops = 1);

    double masterVolume() const { return master_; }
    void setMasterVolume(double volume);
    int busyChannels() const;
    // Stops every channel, without completion notices.
    void stopAll();

    // Dispatches "soundEnd" on every channel whose last loop has ended since the last
    // call, in channel order, and frees their channels. Called by the frame loop between
    // frames; handlers may play and stop sounds.
    void deliverCompletions();

    // Audio thread: writes `frames` stereo frames into `out` (which may be null: positions
    // then move without any summing). Never allocates.
    void mix(float* out, int frames);

    // Headless: moves time by `ms` of the virtual clock, to the nearest sample over the
    // whole run, so 45 steps of 1000 / 45 ms are exactly one second of samples.
    void advance(double ms);

private:
    friend class MixerChannel;

    enum class Op { play, stop, volume, master };
    struct Command {
        Op op;
        int slot;
        std::uint64_t serial;
        Ref<SoundBuffer> sound;
        std::int64_t startFrame;
        std::int64_t totalFrames;
        float volume;
    };
    // Audio thread's own view of a channel.
    struct Voice {
        Ref<SoundBuffer> sound;
        std::uint64_t serial = 0;
        std::int64_t startFrame = 0;
        std::int64_t totalFrames = 0;
        std::int64_t played = 0;
        float volume = 1;
        bool active = false;
    };
    // What the audio thread last reported of a channel.
    struct Published {
        std::uint64_t serial = 0;
        std::int64_t played = 0;
        bool done = false;
    };
    struct Slot {
        Ref<MixerChannel> channel;
    };

    void send(Command command);
    void release(int slot);
    Published published(int slot) const;
    void applyCommands();
    void mixVoice(Voice& v, float* out, int frames, float master);

    mutable std::mutex lock_;
    std::vector<Command> commands_;
    std::vector<Command> taken_;
    std::array<Published, CHANNEL_COUNT> published_{};

    std::array<Voice, CHANNEL_COUNT> voices_{};
    float mixMaster_ = 1;

    std::array<Slot, CHANNEL_COUNT> slots_{};
    std::uint64_t nextSerial_ = 0;
    double master_ = 1;
    double advancedMs_ = 0;
    std::int64_t advancedFrames_ = 0;
};

}  // namespace vh
