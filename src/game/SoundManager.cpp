/*
 * Starts, pauses, resumes and drops sound effects and keeps one background track current, using a
 * mixer and a sound library handed in from outside. All calls work on one hidden state object: an
 * effect goes from name to buffer to channel and then into a list, which it leaves when its
 * channel reports the end or when it is dropped. Music tracks take the same path to a channel but
 * are kept in a store of their own, muted when another track replaces them. The wiring has to be
 * set before anything can be heard, and the switches are read afresh wherever they matter.
 */
#include "game/SoundManager.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "game/connectivity/SettingsParam.h"
#include "game/display/framer/FrameTask.h"
#include "platform/audio/Mixer.h"

namespace varnholt {

std::vector<vh::Ref<SoundAssetVO>> SoundManager::bgms;
std::vector<vh::Ref<SoundMasterVolumeVO>> SoundManager::mastersVol;

namespace {

// The hidden instance: the wiring, the listed effects, the current track and the throttle.
struct State : vh::Object {
    // Not owned: whoever calls setMixer keeps the mixer alive for as long as sounds may be played.
    vh::Mixer* mixer = nullptr;
    SoundManager::SoundSource source;
    SoundManager::SettingsSource settings;
    SoundManager::Flag viewActivated;

    std::vector<vh::Ref<SoundAssetVO>> allSounds;
    vh::Ref<SoundAssetVO> bgm;
    int ids = 0;
    bool isBusy = false;
    // Pending end of the throttle window; while it is set, addSound opens no further window.
    vh::Ref<FrameTask> ft_endBusy;
    double sfxVol = 1;
    double bgmVol = 1;
    std::set<std::string> reportedMissing;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void SoundManager::setMixer(vh::Mixer* mixer) { state().mixer = mixer; }
void SoundManager::setSoundSource(SoundSource source) { state().source = std::move(source); }
void SoundManager::setSettingsSource(SettingsSource source) { state().settings = std::move(source); }
void SoundManager::setViewActivatedSource(Flag viewActivated) { state().viewActivated = std::move(viewActivated); }

// The source is asked on each call, so a changed setting counts from the next sound on. A source
// that returns null leaves the switch on.
bool SoundManager::effectsOn() {
    const SettingsParam* s = state().settings ? state().settings() : nullptr;
    return s ? s->music : true;
}

bool SoundManager::musicOn() {
    const SettingsParam* s = state().settings ? state().settings() : nullptr;
    return s ? s->sfx : true;
}

bool SoundManager::viewActivated() { return state().viewActivated ? state().viewActivated() : true; }

vh::Ref<vh::SoundBuffer> SoundManager::findSound(const std::string& name) {
    State& s = state();
    const std::string qualified = PREFIX + name;
    // Without a sound library (unit tests, a run without sounds) no name can be found, and
    // saying that each one is missing would blame sounds that are there.
    if (!s.source) return nullptr;
    vh::Ref<vh::SoundBuffer> snd = s.source(qualified);
    // insert reports true only for a name not seen before, which limits the message to one per
    // name.
    if (!snd && s.reportedMissing.insert(qualified).second)
        std::fprintf(stderr, "sound: no sound \"%s\"; it is not played\n", qualified.c_str());
    return snd;
}

vh::Ref<vh::MixerChannel> SoundManager::play(const vh::Ref<vh::SoundBuffer>& snd, double startMs, int loops) {
    vh::Mixer* mixer = state().mixer;
    return mixer ? mixer->play(snd, startMs, loops) : nullptr;
}

// Expects entry.channel to be set. The callback holds the channel as a bare pointer, which
// onComplete only compares with the listed ones.
void SoundManager::listenForCompletion(SoundAssetVO& entry) {
    stopListening(entry);
    vh::MixerChannel* channel = entry.channel.get();
    entry.completionListener = channel->addEventListener(
        vh::MixerChannel::SOUND_END, &state(), [channel](vh::Event&) { onComplete(channel); });
}

// The handle belongs to the channel now in the entry, so this has to run before entry.channel is
// replaced. A second call does nothing, because the handle is 0 by then.
void SoundManager::stopListening(SoundAssetVO& entry) {
    if (entry.completionListener && entry.channel) entry.channel->removeListener(entry.completionListener);
    entry.completionListener = 0;
}

// Listening ends first, so that nothing the stop sets off can reach onComplete and drop an entry
// that must stay listed. The position is read before the channel is stopped.
void SoundManager::pauseEntry(SoundAssetVO& entry) {
    stopListening(entry);
    if (!entry.channel) return;
    entry.position = static_cast<int>(entry.channel->positionMs());
    entry.isPlaying = false;
    entry.channel->stop();
}

void SoundManager::forget(std::size_t index) {
    auto& list = state().allSounds;
    // Copied rather than referenced, so the entry and its channel outlive their place in the list
    // until this method returns.
    vh::Ref<SoundAssetVO> entry = list[index];
    stopListening(*entry);
    if (entry->channel) entry->channel->stop();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void SoundManager::onComplete(vh::MixerChannel* channel) {
    auto& list = state().allSounds;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i]->channel.get() == channel) {
            forget(i);
            return;
        }
    }
}

void SoundManager::endBusy() {
    State& s = state();
    s.isBusy = false;
    s.ft_endBusy = nullptr;
}

int SoundManager::addSound(const std::string& name, bool throttle, bool loop, int _position) {
    State& s = state();
    // Tested before the throttle, so these cases give 0 even while the window is open.
    if (!viewActivated() || !effectsOn()) return 0;
    if (throttle && s.isBusy) return -1;
    const int loops = loop ? LOOP_FOREVER : 1;
    vh::Ref<vh::SoundBuffer> snd = findSound(name);
    if (!snd) return -1;
    vh::Ref<vh::MixerChannel> channel = play(snd, _position, loops);
    if (!channel) return -1;

    auto entry = vh::make<SoundAssetVO>(snd, channel, 0, true);
    entry->loops = loops;
    listenForCompletion(*entry);
    channel->setVolume(s.sfxVol);
    // Refused calls have returned by now, so they use up no id.
    entry->id = ++s.ids;
    entry->label = name;
    s.allSounds.push_back(entry);

    // Reached only once the effect has started, so a missing sound or a lack of channels does not
    // shut out other throttled effects.
    if (throttle && !s.ft_endBusy) {
        s.isBusy = true;
        s.ft_endBusy = FrameTask::create(&SoundManager::endBusy, true, 0, THROTTLE_FRAMES, 1);
    }
    return entry->id;
}

// The results 0 and -1 of addSound match no entry, so a caller can pass them on without a test.
void SoundManager::stopSound(int id) {
    auto& list = state().allSounds;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->id == id) {
            forget(i);
            return;
        }
    }
}

void SoundManager::removeSound(const std::string& soundName) {
    auto& list = state().allSounds;
    // New effects are appended, so walking from the back meets the newest first.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i]->label == soundName) {
            forget(i);
            return;
        }
    }
}

// A paused effect still counts, since it stays listed.
bool SoundManager::soundExists(int id) {
    const auto& list = state().allSounds;
    return std::any_of(list.begin(), list.end(), [id](const auto& e) { return e->id == id; });
}

// Entries already paused are skipped: pausing them again would overwrite the stored position with
// that of a stopped channel.
void SoundManager::pauseAll(bool) {
    for (auto& entry : state().allSounds)
        if (entry->isPlaying) pauseEntry(*entry);
}

void SoundManager::resumeAll() {
    if (!effectsOn()) return;
    State& s = state();
    // Backwards, so that forget(i) shifts only entries already visited: with three listed,
    // dropping index 1 moves the old index 2 down and the walk goes on at 0.
    for (std::size_t i = s.allSounds.size(); i-- > 0;) {
        vh::Ref<SoundAssetVO> entry = s.allSounds[i];
        if (!entry->channel || !entry->snd || entry->isPlaying) continue;
        entry->isPlaying = true;
        const int length = static_cast<int>(entry->snd->lengthMs());
        // A 1000 ms sound paused at 300 resumes at 350; paused at 970 it resumes at 990, because
        // 1020 would pass the end margin. For a sound shorter than the margin the limit is
        // negative and max turns it into 0.
        entry->position = std::max(0, std::min(length - RESUME_END_MARGIN_MS, entry->position + RESUME_SKIP_MS));
        vh::Ref<vh::MixerChannel> channel = play(entry->snd, entry->position, entry->loops);
        if (!channel) channel = play(entry->snd, 1, entry->loops);
        if (!channel) {
            forget(i);
            continue;
        }
        // pauseEntry has already removed the old channel's listener, so the swap leaves no
        // callback behind.
        entry->channel = channel;
        listenForCompletion(*entry);
        channel->setVolume(s.sfxVol);
    }
}

void SoundManager::clearAllSounds() {
    State& s = state();
    for (auto& entry : s.allSounds) pauseEntry(*entry);
    s.allSounds.clear();
}

double SoundManager::SFXVolume() { return state().sfxVol; }

void SoundManager::setSFXVolume(double value) {
    State& s = state();
    for (auto& entry : s.allSounds)
        if (entry->channel) entry->channel->setVolume(value);
    // Kept for the effects that addSound and resumeAll start later.
    s.sfxVol = value;
}

// With music off the track is started all the same, at volume 0. The label is left to addBGM,
// which finds stored tracks by it.
vh::Ref<SoundAssetVO> SoundManager::startTrack(const std::string& name, int loops) {
    vh::Ref<vh::SoundBuffer> snd = findSound(name);
    if (!snd) return nullptr;
    vh::Ref<vh::MixerChannel> channel = play(snd, 0, loops);
    if (!channel) return nullptr;
    auto track = vh::make<SoundAssetVO>(snd, channel, 0, musicOn());
    track->loops = loops;
    track->setVolume(musicOn() ? 1 : 0);
    return track;
}

void SoundManager::addBGM(const std::string& name, int loops) {
    State& s = state();
    // Also mutes the track when its own name is asked for again; the end of this method makes it
    // audible if music is on.
    if (s.bgm) s.bgm->setVolume(0);

    auto stored = std::find_if(bgms.begin(), bgms.end(), [&](const auto& t) { return t->label == name; });
    if (stored != bgms.end()) {
        s.bgm = *stored;
        // A track that was paused while current and then switched away from has a stopped
        // channel: with music on it starts again from its beginning, as resumeBGM would.
        if (musicOn() && !(s.bgm->channel && s.bgm->channel->playing())) {
            if (vh::Ref<vh::MixerChannel> channel = play(s.bgm->snd, 0, loops)) {
                s.bgm->channel = channel;
                s.bgm->position = 0;
            }
        }
    } else {
        s.bgm = startTrack(name, loops);
        // There is now no current track, and the one before stays muted in bgms.
        if (!s.bgm) return;
        bgms.push_back(s.bgm);
    }

    s.bgm->label = name;
    // With music off the track counts as not playing, so that switching music on restarts it.
    s.bgm->isPlaying = musicOn() && s.bgm->channel && s.bgm->channel->playing();
    if (s.bgm->channel && musicOn()) s.bgm->setVolume(1);
}

void SoundManager::pauseBGM(int) {
    if (state().bgm) pauseEntry(*state().bgm);
}

void SoundManager::resumeBGM() {
    State& s = state();
    // Done before the music test, so the throttle window closes even with music off.
    s.isBusy = false;
    if (!musicOn()) return;
    SoundAssetVO* track = s.bgm.get();
    if (!track || !track->channel || !track->snd || track->isPlaying) return;
    track->channel->stop();
    vh::Ref<vh::MixerChannel> channel = play(track->snd, 0, BGM_LOOPS);
    // The track stays marked as not playing, so a later call tries again.
    if (!channel) return;
    track->channel = channel;
    track->position = 0;
    track->volume_ = s.bgmVol;
    channel->setVolume(s.bgmVol);
    track->isPlaying = true;
}

void SoundManager::applySettings() {
    if (effectsOn())
        resumeAll();
    else
        pauseAll(false);
    if (musicOn())
        resumeBGM();
    else
        pauseBGM();
}

const std::vector<vh::Ref<SoundAssetVO>>& SoundManager::listedSounds() { return state().allSounds; }
const vh::Ref<SoundAssetVO>& SoundManager::currentBGM() { return state().bgm; }
bool SoundManager::isBusy() { return state().isBusy; }

void SoundManager::reset() {
    State& s = state();
    for (auto& entry : s.allSounds) {
        stopListening(*entry);
        if (entry->channel) entry->channel->stop();
    }
    for (auto& track : bgms)
        if (track->channel) track->channel->stop();
    s.allSounds.clear();
    bgms.clear();
    mastersVol.clear();
    s.bgm = nullptr;
    s.ids = 0;
    s.isBusy = false;
    // Disabled before it is let go, so that an old window cannot end one opened after the reset.
    if (s.ft_endBusy) s.ft_endBusy->setEnabled(false);
    s.ft_endBusy = nullptr;
    s.sfxVol = 1;
    s.bgmVol = 1;
    s.settings = nullptr;
    s.viewActivated = nullptr;
    s.reportedMissing.clear();
}

}  // namespace varnholt
