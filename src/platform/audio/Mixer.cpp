/*
 * Plays up to CHANNEL_COUNT sounds at once by passing commands one way and position reports the
 * other. The game thread works on slots_ and queues commands; mix takes them into voices_, sums
 * the active voices and publishes how far each one got. deliverCompletions later reads those
 * reports and frees the slots of sounds that ended. Each play gets a new serial, and both sides
 * compare it, so a command or report about an earlier sound in the same slot is ignored.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cstring>

namespace vh {

namespace {

// Room for a burst of commands between two device buffers; more only grows the queue.
constexpr std::size_t COMMAND_RESERVE = 256;

}  // namespace

Mixer::Mixer() {
    commands_.reserve(COMMAND_RESERVE);
    taken_.reserve(COMMAND_RESERVE);
}

// Handles may outlive the mixer, so each one is given its last position and loses its pointer to
// the mixer here.
Mixer::~Mixer() {
    for (auto& s : slots_) {
        if (s.channel) s.channel->detach(published(s.channel->slot_).played, false);
        s.channel.reset();
    }
}

void Mixer::send(Command command) {
    std::lock_guard<std::mutex> guard(lock_);
    commands_.push_back(std::move(command));
}

Ref<MixerChannel> Mixer::play(const Ref<SoundBuffer>& sound, double startMs, int loops) {
    if (!sound) return nullptr;
    int slot = -1;
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        if (!slots_[i].channel) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return nullptr;
    std::int64_t length = sound->frames();
    std::int64_t start = std::clamp<std::int64_t>(SoundBuffer::msToFrames(startMs), 0, length);
    // The first pass runs from start to the end, later ones over the whole sound: length 1000,
    // start 400 and 3 loops give 600 + 2 * 1000 = 2600 frames.
    std::int64_t total = (length - start) + static_cast<std::int64_t>(std::max(loops, 1) - 1) * length;
    // Serials start at 1, which leaves 0 to mark a voice that has never played.
    std::uint64_t serial = ++nextSerial_;
    auto channel = make<MixerChannel>(MixerChannel::Key{}, this, slot, serial, sound, start, total);
    slots_[slot].channel = channel;
    send(Command{Op::play, slot, serial, sound, start, total, 1.0f});
    return channel;
}

void Mixer::setMasterVolume(double volume) {
    master_ = std::clamp(volume, 0.0, 1.0);
    send(Command{Op::master, 0, 0, nullptr, 0, 0, static_cast<float>(master_)});
}

int Mixer::busyChannels() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.channel != nullptr; }));
}

void Mixer::stopAll() {
    // The local reference keeps the channel alive while its stop() empties the slot it came from.
    for (auto& s : slots_)
        if (Ref<MixerChannel> ch = s.channel) ch->stop();
}

void Mixer::release(int slot) {
    Ref<MixerChannel>& ch = slots_[slot].channel;
    if (!ch) return;
    // The serial is read from the channel, so the command has to be built before the reset.
    send(Command{Op::stop, slot, ch->serial_, nullptr, 0, 0, 0});
    ch.reset();
}

Mixer::Published Mixer::published(int slot) const {
    std::lock_guard<std::mutex> guard(lock_);
    return published_[slot];
}

// Works from a copy of the reports with the lock released, since handlers may call play or stop,
// which take the same non-recursive mutex.
void Mixer::deliverCompletions() {
    std::array<Published, CHANNEL_COUNT> seen;
    {
        std::lock_guard<std::mutex> guard(lock_);
        seen = published_;
    }
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        Ref<MixerChannel> ch = slots_[i].channel;
        // The serials differ while a play command has not been mixed yet, or when an earlier
        // handler in this loop put a new sound into the slot.
        if (!ch || seen[i].serial != ch->serial_ || !seen[i].done) continue;
        // Freed before the event goes out, so that the handler can already use this slot for its
        // next sound.
        slots_[i].channel.reset();
        ch->detach(seen[i].played, true);
        Event complete(MixerChannel::SOUND_END);
        ch->dispatchEvent(complete);
    }
}

void Mixer::applyCommands() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Swapping keeps the lock short: the queued commands are worked through after it is
        // released.
        std::swap(commands_, taken_);
    }
    for (Command& c : taken_) {
        switch (c.op) {
            case Op::play: {
                Voice& v = voices_[c.slot];
                v.sound = std::move(c.sound);
                v.serial = c.serial;
                v.startFrame = c.startFrame;
                v.totalFrames = c.totalFrames;
                v.played = 0;
                v.volume = c.volume;
                v.active = true;
                break;
            }
            case Op::stop: {
                Voice& v = voices_[c.slot];
                if (v.serial == c.serial) v.active = false;
                break;
            }
            case Op::volume: {
                Voice& v = voices_[c.slot];
                if (v.serial == c.serial) v.volume = c.volume;
                break;
            }
            case Op::master:
                mixMaster_ = c.volume;
                break;
        }
    }
    // Keeps the vector's storage, so the next swap hands the game thread a queue with room.
    taken_.clear();
}

void Mixer::mixVoice(Voice& v, float* out, int frames, float master) {
    // The last block may be shorter than asked for; the rest of the buffer gets nothing from this
    // voice.
    std::int64_t n = std::min<std::int64_t>(frames, v.totalFrames - v.played);
    std::int64_t length = v.sound->frames();
    if (out && n > 0 && length > 0) {
        const float* src = v.sound->samples();
        float gain = v.volume * master;
        std::int64_t at = v.startFrame + v.played;
        // Past the first pass the index counts from frame 0 again: with length 1000, start 400 and
        // 700 played, at is 1100 and index is 100.
        std::int64_t index = at < length ? at : (at - length) % length;
        std::int64_t written = 0;
        while (written < n) {
            // A run stops at the end of the sound, and the next one starts at frame 0, so one
            // block can span several loops.
            std::int64_t run = std::min(n - written, length - index);
            const float* s = src + index * SoundBuffer::CHANNELS;
            float* d = out + written * SoundBuffer::CHANNELS;
            for (std::int64_t k = 0; k < run * SoundBuffer::CHANNELS; ++k) d[k] += s[k] * gain;
            written += run;
            index = 0;
        }
    }
    // Moves on without a buffer too. A total of 0 frames, as when play starts at the very end,
    // finishes in its first mix.
    v.played += std::max<std::int64_t>(n, 0);
    if (v.played >= v.totalFrames) v.active = false;
}

void Mixer::mix(float* out, int frames) {
    applyCommands();
    if (frames < 0) frames = 0;
    if (out) std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * SoundBuffer::CHANNELS);
    for (Voice& v : voices_)
        if (v.active) mixVoice(v, out, frames, mixMaster_);
    if (out) {
        for (int k = 0; k < frames * SoundBuffer::CHANNELS; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
    }
    std::lock_guard<std::mutex> guard(lock_);
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const Voice& v = voices_[i];
        // A voice stopped early has played less than its total, so it is not reported as done.
        published_[i] = Published{v.serial, v.played, v.serial != 0 && !v.active && v.played >= v.totalFrames};
    }
}

void Mixer::advance(double ms) {
    if (ms <= 0) return;
    advancedMs_ += ms;
    // Rounds the running total, not the step: ten steps of 1 ms reach 441 frames, where rounding
    // each 44.1 to 44 would give 440.
    std::int64_t target = SoundBuffer::msToFrames(advancedMs_);
    std::int64_t step = target - advancedFrames_;
    advancedFrames_ = target;
    while (step > 0) {
        // mix counts frames in an int, so a very long step is split.
        int chunk = static_cast<int>(std::min<std::int64_t>(step, 1 << 30));
        mix(nullptr, chunk);
        step -= chunk;
    }
}

}  // namespace vh
