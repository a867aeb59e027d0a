#pragma once

#include <string>

#include "platform/audio/SoundBuffer.h"
#include "platform/audio/MixerChannel.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Ref.h"

namespace varnholt {

// One sound effect or one music track of SoundManager: the sound, the channel it plays (or
// last played) on, whether it counts as playing, and where it was paused.
class SoundAssetVO {
public:
    SoundAssetVO(vh::Ref<vh::SoundBuffer> snd, vh::Ref<vh::MixerChannel> channel, int position, bool isPlaying);

    // The entry's own volume. Setting it also sets the channel's volume to the value times
    // every master volume of SoundManager::mastersVol.
    double volume() const { return volume_; }
    void setVolume(double value);

    vh::Ref<vh::MixerChannel> channel;
    bool isPlaying = false;
    // Milliseconds into the sound where the entry was paused.
    int position = 0;
    vh::Ref<vh::SoundBuffer> snd;
    std::string label;
    // The effect's handle (tracks have none).
    int id = 0;
    // Loop count the effect was started with; a resumed effect keeps looping if it looped.
    int loops = 1;
    // The channel's completion listener, 0 while none is registered.
    vh::ListenerId completionListener = 0;

private:
    friend class SoundManager;
    double volume_ = 1;
};

}  // namespace varnholt
