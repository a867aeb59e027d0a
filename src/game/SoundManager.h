#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/sound/SoundAssetVO.h"
#include "game/sound/SoundMasterVolumeVO.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/core/Ref.h"

namespace vh {
class Mixer;
}

namespace varnholt {

class FrameTask;
class SettingsParam;

// Plays every sound of the game: effects started by name and known afterwards by an id,
// and one background music track at a time. All operations are static.
//
// Switches: the setting `music` switches the effects and the setting `sfx` the music (the
// stored names keep that pairing). While the application is in the background no effect
// starts.
//
// Refusals are results, not errors: addSound gives 0 when the application is in the
// background or effects are off, and -1 when the shared throttle window is open, when no
// channel is free, or when the name has no sound (said once per name on stderr). Callers
// keep 0 to mean that no effect is running.
//
// Frequent sounds share one throttle window: a throttled effect that starts opens it for 3
// frames of the scheduler mode current at that moment, and every other throttled effect is
// refused until it closes; resumeBGM closes it at once.
//
// Game thread only. Channel completions arrive through the mixer's deliverCompletions,
// between frames. Nothing here is saved.
class SoundManager {
public:
    // Where sounds come from: the sound of a qualified asset name ("swc.sound.title"), or null.
    using SoundSource = std::function<vh::Ref<vh::SoundBuffer>(const std::string& qualifiedName)>;
    using SettingsSource = std::function<const SettingsParam*()>;
    using Flag = std::function<bool()>;

    static constexpr const char* PREFIX = "swc.sound.";
    static constexpr int LOOP_FOREVER = 9999999;
    static constexpr int BGM_LOOPS = 999;
    static constexpr int THROTTLE_FRAMES = 3;
    // A resumed effect goes on this much after the point where it was paused.
    static constexpr int RESUME_SKIP_MS = 50;
    // ... but starts at least this long before the sound's end.
    static constexpr int RESUME_END_MARGIN_MS = 10;

    // Wiring done by the shell at start-up. Without a mixer or a sound source nothing can
    // play (every effect is refused with -1); a name the source does not have is said once on
    // stderr, while without a source nothing is said. Without a settings source both switches count
    // as on; without a view flag the application counts as in the foreground.
    static void setMixer(vh::Mixer* mixer);
    static void setSoundSource(SoundSource source);
    static void setSettingsSource(SettingsSource source);
    static void setViewActivatedSource(Flag viewActivated);

    // Plays an effect once, or looping with `loop`, from `_position` ms. Returns its id
    // (from 1, never reused), or 0 or -1 as above.
    static int addSound(const std::string& name, bool throttle = false, bool loop = false, int _position = 0);
    // Stops and forgets the listed effect with that id; nothing for an id not listed.
    static void stopSound(int id);
    // Stops and forgets the newest listed effect of that name.
    static void removeSound(const std::string& soundName);
    static bool soundExists(int id);
    // Pauses every playing listed effect; they stay listed and resumeAll continues them.
    // `mute` false is the settings screen switching effects off: it pauses them the same way.
    static void pauseAll(bool mute = true);
    // When effects are on, resumes every paused listed effect 50 ms after where it was
    // paused (newest first), looping again if it looped. One that gets no channel is dropped.
    static void resumeAll();
    // Pauses every listed effect, then forgets them all.
    static void clearAllSounds();
    static double SFXVolume();
    static void setSFXVolume(double value);

    // Makes the named track current; the old one is muted, not stopped, and a stored track
    // that becomes current again is heard from where its muted channel has got to.
    static void addBGM(const std::string& name, int loops = BGM_LOOPS);
    // Pauses the current track; the argument is not used.
    static void pauseBGM(int unused = -1);
    // Closes the throttle window; with music on, restarts the current track from its
    // beginning if it is not playing.
    static void resumeBGM();

    // Follows the switches after the settings screen changed one: effects off pause the
    // effects, effects on resume them; music off pauses the track, music on resumes it.
    static void applySettings();

    // Every music track made so far, in the order of making; tracks live until the end.
    static std::vector<vh::Ref<SoundAssetVO>> bgms;
    static std::vector<vh::Ref<SoundMasterVolumeVO>> mastersVol;

    // Read access for the rest of the game and for tests.
    static const std::vector<vh::Ref<SoundAssetVO>>& listedSounds();
    static const vh::Ref<SoundAssetVO>& currentBGM();
    static bool isBusy();

    // Stops every sound and forgets all state and wiring but the mixer and the sound
    // source, as at the application's start (the id counter included). For tests.
    static void reset();

private:
    static bool effectsOn();
    static bool musicOn();
    static bool viewActivated();
    static vh::Ref<vh::SoundBuffer> findSound(const std::string& name);
    static vh::Ref<vh::MixerChannel> play(const vh::Ref<vh::SoundBuffer>& snd, double startMs, int loops);
    static void listenForCompletion(SoundAssetVO& entry);
    static void stopListening(SoundAssetVO& entry);
    static void pauseEntry(SoundAssetVO& entry);
    static void forget(std::size_t index);
    static void onComplete(vh::MixerChannel* channel);
    static void endBusy();
    static vh::Ref<SoundAssetVO> startTrack(const std::string& name, int loops);
};

}  // namespace varnholt
