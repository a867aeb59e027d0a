/*
 * Stands for one playing sound on the game thread: it asks the mixer for positions and sends it
 * volume changes, both tied to its slot and serial. A non-null mixer_ means the sound is playing;
 * detach stores the final position and clears the pointer, after which the mixer is no longer
 * contacted.
 */
#include "platform/audio/MixerChannel.h"

#include <algorithm>

#include "platform/audio/Mixer.h"

namespace vh {

MixerChannel::MixerChannel(Key, Mixer* mixer, int slot, std::uint64_t serial, Ref<SoundBuffer> sound,
                           std::int64_t startFrame, std::int64_t totalFrames)
    : mixer_(mixer),
      slot_(slot),
      serial_(serial),
      sound_(std::move(sound)),
      startFrame_(startFrame),
      totalFrames_(totalFrames),
      finalPosition_(startFrame) {}

MixerChannel::~MixerChannel() = default;

std::int64_t MixerChannel::positionAt(std::int64_t played, bool done) const {
    std::int64_t length = sound_->frames();
    if (length <= 0) return 0;
    // A finished sound reports its full length; the modulo below would give 0 after a repeated
    // loop.
    if (done || played >= totalFrames_) return length;
    std::int64_t at = startFrame_ + played;
    return at < length ? at : (at - length) % length;
}

double MixerChannel::positionMs() const {
    if (!mixer_) return SoundBuffer::framesToMs(finalPosition_);
    Mixer::Published p = mixer_->published(slot_);
    // Until the audio side has taken the play command, the channel stands at its start.
    std::int64_t played = p.serial == serial_ ? p.played : 0;
    return SoundBuffer::framesToMs(positionAt(played, p.serial == serial_ && p.done));
}

void MixerChannel::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (mixer_)
        mixer_->send(Mixer::Command{Mixer::Op::volume, slot_, serial_, nullptr, 0, 0, static_cast<float>(volume_)});
}

void MixerChannel::stop() {
    if (!mixer_) return;
    // detach clears mixer_, so the pointer is kept for release. Detaching comes first because
    // release drops the slot's reference.
    Mixer* mixer = mixer_;
    Mixer::Published p = mixer->published(slot_);
    bool mine = p.serial == serial_;
    detach(mine ? p.played : 0, mine && p.done);
    mixer->release(slot_);
}

void MixerChannel::detach(std::int64_t played, bool done) {
    finalPosition_ = positionAt(played, done);
    mixer_ = nullptr;
}

}  // namespace vh
