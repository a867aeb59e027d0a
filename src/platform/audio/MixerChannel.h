#pragma once

#include <cstdint>

#include "platform/audio/SoundBuffer.h"
#include "platform/core/EventDispatcher.h"

namespace vh {

class Mixer;

// One playing sound on one of the mixer's channels, as the game thread sees it. Receives
// "soundEnd" (SOUND_END) when its last loop has ended, delivered by
// Mixer::deliverCompletions between frames. Stopped or completed, it keeps the position it
// had and no longer holds a mixer channel. Game thread only.
class MixerChannel : public EventDispatcher {
public:
    static constexpr const char* SOUND_END = "soundEnd";

    class Key {
        Key() = default;
        friend class Mixer;
    };
    MixerChannel(Key, Mixer* mixer, int slot, std::uint64_t serial, Ref<SoundBuffer> sound,
                 std::int64_t startFrame, std::int64_t totalFrames);
    ~MixerChannel() override;

    // Position within the sound in ms. A sound started at a position plays its first loop
    // from there to its end; every later loop starts again at 0, so it reports 0 upwards.
    // Exact under the virtual clock; with a device, as of the last buffer the device pulled.
    double positionMs() const;
    double volume() const { return volume_; }
    // Volume of this channel, 0 to 1 (times the master volume). 0 mutes; time runs on.
    void setVolume(double volume);
    // Ends playback at once, without "soundEnd". No effect once it has ended.
    void stop();
    bool playing() const { return mixer_ != nullptr; }
    const Ref<SoundBuffer>& sound() const { return sound_; }

private:
    friend class Mixer;
    std::int64_t positionAt(std::int64_t played, bool done) const;
    void detach(std::int64_t played, bool done);

    Mixer* mixer_;
    int slot_;
    std::uint64_t serial_;
    Ref<SoundBuffer> sound_;
    std::int64_t startFrame_;
    std::int64_t totalFrames_;
    double volume_ = 1;
    std::int64_t finalPosition_ = 0;
};

}  // namespace vh
