/*
 * Drives the static sound manager against a hand-stepped mixer and a frame scheduler, and checks
 * which effects it accepts, how they pause and resume, and how background tracks replace one
 * another. Two clocks run apart: step moves the sounds in milliseconds, while frames moves the
 * scheduler that counts down the throttle window. Effects are listed under a positive id until
 * they end, are stopped or find no channel on resuming. Background tracks are kept for reuse, and
 * a track that is switched away from plays on at volume 0. Since the manager's state is shared by
 * the tests, each one starts from a reset.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/SoundManager.h"
#include "game/connectivity/SettingsParam.h"
#include "game/display/framer/FrameMaster.h"
#include "platform/audio/Mixer.h"

using namespace varnholt;
using vh::Ref;

namespace {

// A mixer stepped by hand, a scheduler of its own in mode "playing", silent sounds of known
// lengths, and the two switches and the background flag under the test's control.
struct SoundTest : ::testing::Test {
    vh::Mixer mixer;
    Ref<FrameMaster> fm = vh::make<FrameMaster>();
    // Go by the effect of these switches and not by their names: music turns the effects on and
    // off, and sfx turns the background tracks on and off.
    SettingsParam settings;
    bool view = true;
    // Keys carry the full name, while the tests pass the part after "swc.sound." to the manager.
    // The lengths matter: 5 ms for the tick is shorter than the jump made on resuming, and 9000 ms
    // keeps the tracks from ending within a test.
    std::map<std::string, Ref<vh::SoundBuffer>> sounds{
        {"swc.sound.bubble_pop", vh::SoundBuffer::silence(300)},
        {"swc.sound.Killed1", vh::SoundBuffer::silence(300)},
        {"swc.sound.potion_00", vh::SoundBuffer::silence(1000)},
        {"swc.sound.heartbeat_02", vh::SoundBuffer::silence(1000)},
        {"swc.sound.lotteryBG", vh::SoundBuffer::silence(2000)},
        {"swc.sound.tick", vh::SoundBuffer::silence(5)},
        {"swc.sound.title", vh::SoundBuffer::silence(9000)},
        {"swc.sound.level1Calm", vh::SoundBuffer::silence(9000)},
    };

    void SetUp() override {
        fm->setPossibleModes({"playing", "paused", "interface"});
        SoundManager::reset();
        SoundManager::setMixer(&mixer);
        // A null result is how the manager learns that a sound does not exist.
        SoundManager::setSoundSource([this](const std::string& name) -> Ref<vh::SoundBuffer> {
            auto found = sounds.find(name);
            return found == sounds.end() ? nullptr : found->second;
        });
        SoundManager::setSettingsSource([this] { return &settings; });
        SoundManager::setViewActivatedSource([this] { return view; });
    }
    // The manager outlives the fixture, so it must let go of the mixer and of the sound source,
    // which both refer to members about to be destroyed.
    void TearDown() override {
        SoundManager::reset();
        SoundManager::setMixer(nullptr);
        SoundManager::setSoundSource(nullptr);
    }

    // Moving time and delivering completions are separate calls, and a test that expects an ended
    // effect to leave the list needs both, in this order.
    void step(double ms) {
        mixer.advance(ms);
        mixer.deliverCompletions();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) fm->onFrame();
    }
    // Gives null for an id that is no longer listed, so a caller that uses the result directly
    // must know the effect is still there.
    Ref<SoundAssetVO> entry(int id) {
        for (const auto& e : SoundManager::listedSounds())
            if (e->id == id) return e;
        return nullptr;
    }
    void fillEveryChannel() {
        // play gives a null result once no channel is free, which ends the loop.
        while (mixer.play(sounds["swc.sound.title"], 0, 1)) {
        }
    }
};

}  // namespace

TEST_F(SoundTest, IdsCountFromOneAndRefusalsTakeNone) {
    EXPECT_EQ(SoundManager::addSound("potion_00"), 1);

    view = false;
    // 0 means refused because the view is inactive or effects are off; -1 stands for the other
    // refusals: an unknown name, no sound source, no free channel or an open throttle window.
    // Neither uses up an id, so the next accepted effect gets 2.
    EXPECT_EQ(SoundManager::addSound("potion_00"), 0);
    view = true;
    settings.music = false;
    EXPECT_EQ(SoundManager::addSound("potion_00"), 0);
    settings.music = true;

    // The music switch does not refuse effects.
    settings.sfx = false;
    EXPECT_EQ(SoundManager::addSound("potion_00"), 2);
    EXPECT_TRUE(SoundManager::soundExists(2));
    EXPECT_FALSE(SoundManager::soundExists(0));
    EXPECT_FALSE(SoundManager::soundExists(-1));
    // Callers keep a refusal's 0 or -1 as "no effect running": stopping it stops nothing.
    const int listed = static_cast<int>(SoundManager::listedSounds().size());
    SoundManager::stopSound(0);
    SoundManager::stopSound(-1);
    EXPECT_EQ(static_cast<int>(SoundManager::listedSounds().size()), listed);
    EXPECT_TRUE(SoundManager::soundExists(1));
    EXPECT_TRUE(entry(2)->channel->playing());
}

TEST_F(SoundTest, AnUnknownNameIsRefusedAndReportedOnce) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(SoundManager::addSound("no_such_sound"), -1);
    EXPECT_EQ(SoundManager::addSound("no_such_sound", true), -1);
    SoundManager::addBGM("no_such_sound");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("swc.sound.no_such_sound"), std::string::npos);
    // The first and the last place where the name occurs are the same, so three failed attempts
    // produced a single report.
    EXPECT_EQ(err.find("swc.sound.no_such_sound"), err.rfind("swc.sound.no_such_sound"));
    // Refused: no id taken, no throttle window, no current track.
    EXPECT_FALSE(SoundManager::isBusy());
    EXPECT_EQ(SoundManager::currentBGM(), nullptr);
    EXPECT_EQ(SoundManager::addSound("potion_00"), 1);
}

// No sound library installed (as in the unit tests of the game's clips): refused, and no
// sound is said to be missing, as none could be looked up.
TEST_F(SoundTest, WithoutASoundSourceEffectsAreRefusedSilently) {
    SoundManager::setSoundSource(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(SoundManager::addSound("potion_00"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SoundTest, AnEffectWithoutAFreeChannelIsRefusedAndOpensNoWindow) {
    fillEveryChannel();
    EXPECT_EQ(SoundManager::addSound("bubble_pop", true), -1);
    EXPECT_FALSE(SoundManager::isBusy());
    EXPECT_TRUE(SoundManager::listedSounds().empty());
}

// The first throttled effect opens the window, which refuses Killed1 at once and after 2 frames
// and lets it in after the third. It then gets id 3, as the two refusals took none and potion_00
// took 2.
TEST_F(SoundTest, ThrottledEffectsShareOneWindowOfThreeFrames) {
    EXPECT_EQ(SoundManager::addSound("bubble_pop", true), 1);
    EXPECT_EQ(SoundManager::addSound("Killed1", true), -1);
    // Effects without the flag are neither refused by the window nor open it.
    EXPECT_EQ(SoundManager::addSound("potion_00"), 2);
    frames(2);
    EXPECT_EQ(SoundManager::addSound("Killed1", true), -1);
    frames(1);
    EXPECT_EQ(SoundManager::addSound("Killed1", true), 3);
}

TEST_F(SoundTest, TheWindowCountsFramesOfTheModeItOpenedInAcrossAPause) {
    ASSERT_EQ(SoundManager::addSound("bubble_pop", true), 1);
    frames(1);
    fm->setCurrentMode("paused");
    // These 10 frames run in another mode and do not count: the window has seen 1 frame before the
    // pause and needs 2 more in "playing".
    frames(10);
    EXPECT_TRUE(SoundManager::isBusy());
    EXPECT_EQ(SoundManager::addSound("Killed1", true), -1);
    fm->setCurrentMode("playing");
    frames(1);
    EXPECT_TRUE(SoundManager::isBusy());
    frames(1);
    EXPECT_FALSE(SoundManager::isBusy());
}

TEST_F(SoundTest, ResumeBgmClosesTheWindowAtOnceAndThePendingTaskOpensNoNewOne) {
    ASSERT_EQ(SoundManager::addSound("bubble_pop", true), 1);
    fm->setCurrentMode("paused");
    // Closing the window does not cancel the task that was to close it. Until that task has run,
    // throttled effects pass freely, here with ids 2 and 3; after 3 frames of "playing" the next
    // one opens a window again and the one after it is refused.
    SoundManager::resumeBGM();
    EXPECT_FALSE(SoundManager::isBusy());
    // The closing task of the first window is still pending, so this one opens none.
    EXPECT_EQ(SoundManager::addSound("Killed1", true), 2);
    EXPECT_EQ(SoundManager::addSound("bubble_pop", true), 3);
    fm->setCurrentMode("playing");
    frames(3);
    EXPECT_EQ(SoundManager::addSound("Killed1", true), 4);
    EXPECT_EQ(SoundManager::addSound("bubble_pop", true), -1);
}

TEST_F(SoundTest, ResumedEffectsGoOnFiftyMsAfterThePauseWithinTheSound) {
    struct Case {
        const char* name;
        double pauseAtMs;
        int resumedAt;
    };
    // With 1000 ms of sound, 200 goes on at 200 + 50 = 250, while 995 + 50 would pass the end and
    // becomes 990, which is 10 ms before it. The 5 ms tick has no room for either and starts at 0.
    for (const Case& c : {Case{"potion_00", 200, 250}, Case{"potion_00", 995, 990}, Case{"tick", 3, 0}}) {
        SCOPED_TRACE(c.name + std::string(" paused at ") + std::to_string(c.pauseAtMs));
        SoundManager::clearAllSounds();
        int id = SoundManager::addSound(c.name);
        ASSERT_GT(id, 0);
        step(c.pauseAtMs);
        Ref<SoundAssetVO> e = entry(id);
        ASSERT_TRUE(e);
        const double reached = e->channel->positionMs();
        EXPECT_NEAR(reached, c.pauseAtMs, 0.05);
        SoundManager::pauseAll();
        EXPECT_FALSE(e->isPlaying);
        EXPECT_FALSE(e->channel->playing());
        // The stored position is cut to whole milliseconds, so it is compared with the cast value
        // and not with the exact one.
        EXPECT_EQ(e->position, static_cast<int>(reached));
        // Time passing during the pause must not move the point of resumption.
        step(500);
        SoundManager::resumeAll();
        EXPECT_TRUE(e->isPlaying);
        EXPECT_EQ(e->position, c.resumedAt);
        EXPECT_DOUBLE_EQ(e->channel->positionMs(), c.resumedAt);
    }
}

TEST_F(SoundTest, APlainEffectEndsOnceAndALoopingOneResumesLooping) {
    const int once = SoundManager::addSound("potion_00");
    const int loop = SoundManager::addSound("heartbeat_02", false, true);
    step(300);
    SoundManager::pauseAll();
    SoundManager::resumeAll();
    // The plain effect went on at 300 + 50 = 350 and has 650 ms left, so 1000 ms end it; the
    // looping one is just as long and must survive this and the 5000 ms below.
    step(1000);
    EXPECT_FALSE(SoundManager::soundExists(once));
    ASSERT_TRUE(SoundManager::soundExists(loop));
    step(5000);
    EXPECT_TRUE(SoundManager::soundExists(loop));
    EXPECT_TRUE(entry(loop)->channel->playing());
    SoundManager::stopSound(loop);
    EXPECT_FALSE(SoundManager::soundExists(loop));
    EXPECT_EQ(mixer.busyChannels(), 0);
}

// Effects switched off are paused, not dropped, so the loop keeps its entry and goes on at 100 +
// 50 = 150 when they come back. New effects are refused with 0 in the meantime.
TEST_F(SoundTest, SwitchingEffectsOffPausesThemAndOnResumesThem) {
    const int loop = SoundManager::addSound("heartbeat_02", false, true);
    step(100);
    settings.music = false;
    SoundManager::applySettings();
    Ref<SoundAssetVO> e = entry(loop);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->channel->playing());
    // While effects are off nothing resumes them; they stay listed and silent.
    SoundManager::resumeAll();
    EXPECT_FALSE(e->isPlaying);
    EXPECT_EQ(SoundManager::addSound("potion_00"), 0);

    settings.music = true;
    SoundManager::applySettings();
    EXPECT_TRUE(e->isPlaying);
    EXPECT_TRUE(e->channel->playing());
    EXPECT_DOUBLE_EQ(e->channel->positionMs(), 150);
}

TEST_F(SoundTest, TheSettingsScreensPauseAllWithoutMutePausesToo) {
    const int id = SoundManager::addSound("lotteryBG", false, true);
    SoundManager::pauseAll(false);
    EXPECT_FALSE(entry(id)->channel->playing());
}

TEST_F(SoundTest, AnEffectThatGetsNoChannelOnResumeIsDropped) {
    const int keep = SoundManager::addSound("potion_00");
    const int lost = SoundManager::addSound("heartbeat_02", false, true);
    SoundManager::pauseAll();
    // One channel left: the newest paused effect resumes first and takes it.
    for (int i = 0; i < vh::Mixer::CHANNEL_COUNT - 1; ++i) ASSERT_TRUE(mixer.play(sounds["swc.sound.title"]));
    // The paused effects gave up their channels, otherwise the plays above would not all have
    // fitted. Resuming runs from newest to oldest, so the effect held in lost takes the last
    // channel, and the one held in keep finds none and leaves the list.
    SoundManager::resumeAll();
    EXPECT_TRUE(SoundManager::soundExists(lost));
    EXPECT_FALSE(SoundManager::soundExists(keep));
    EXPECT_EQ(SoundManager::listedSounds().size(), 1u);
}

TEST_F(SoundTest, RemoveSoundStopsOnlyTheNewestOfThatName) {
    const int older = SoundManager::addSound("lotteryBG", false, true, 110);
    const int newer = SoundManager::addSound("lotteryBG", false, true, 330);
    SoundManager::removeSound("lotteryBG");
    EXPECT_TRUE(SoundManager::soundExists(older));
    EXPECT_FALSE(SoundManager::soundExists(newer));
    // A name that is not listed changes nothing; the one busy channel left shows that the removed
    // effect gave its channel back.
    SoundManager::removeSound("nothing listed");
    EXPECT_EQ(SoundManager::listedSounds().size(), 1u);
    EXPECT_EQ(mixer.busyChannels(), 1);
}

TEST_F(SoundTest, EffectVolumeAppliesToListedAndLaterEffects) {
    const int a = SoundManager::addSound("potion_00");
    SoundManager::setSFXVolume(0.25);
    EXPECT_DOUBLE_EQ(entry(a)->channel->volume(), 0.25);
    const int b = SoundManager::addSound("lotteryBG");
    EXPECT_DOUBLE_EQ(entry(b)->channel->volume(), 0.25);
    SoundManager::pauseAll();
    // Set while nothing plays, the volume must still reach the channel that the effect gets on
    // resuming.
    SoundManager::setSFXVolume(0.5);
    SoundManager::resumeAll();
    EXPECT_DOUBLE_EQ(entry(a)->channel->volume(), 0.5);
}

TEST_F(SoundTest, SwitchingTracksMutesTheOldOneAndResumesAStoredOneWhereItGotTo) {
    SoundManager::addBGM("title");
    Ref<SoundAssetVO> title = SoundManager::currentBGM();
    ASSERT_TRUE(title);
    step(1000);
    SoundManager::addBGM("level1Calm");
    Ref<SoundAssetVO> calm = SoundManager::currentBGM();
    EXPECT_NE(calm, title);
    EXPECT_DOUBLE_EQ(title->channel->volume(), 0);
    EXPECT_TRUE(title->channel->playing());
    // The muted title keeps running: 1000 ms heard and 2000 ms silent bring it to 3000, where it
    // becomes audible again. Choosing it a second time reuses its stored entry, so the store holds
    // 2 tracks and not 3.
    step(2000);
    SoundManager::addBGM("title");
    EXPECT_EQ(SoundManager::currentBGM(), title);
    EXPECT_DOUBLE_EQ(title->channel->volume(), 1);
    EXPECT_DOUBLE_EQ(title->channel->positionMs(), 3000);
    EXPECT_DOUBLE_EQ(calm->channel->volume(), 0);
    EXPECT_EQ(SoundManager::bgms.size(), 2u);

    // The current track chosen again plays on where it is.
    SoundManager::addBGM("title");
    EXPECT_TRUE(title->isPlaying);
    EXPECT_DOUBLE_EQ(title->channel->volume(), 1);
    EXPECT_DOUBLE_EQ(title->channel->positionMs(), 3000);
}

TEST_F(SoundTest, ATrackChosenWithMusicOffIsSilentUntilMusicComesOn) {
    settings.sfx = false;
    // The track becomes the current one although music is off, so that switching music on has
    // something to start. It then begins at 0, whatever time has passed.
    SoundManager::addBGM("title");
    Ref<SoundAssetVO> title = SoundManager::currentBGM();
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->isPlaying);
    EXPECT_DOUBLE_EQ(title->channel->volume(), 0);
    SoundManager::resumeBGM();
    EXPECT_FALSE(title->isPlaying);

    step(4000);
    settings.sfx = true;
    SoundManager::applySettings();
    EXPECT_TRUE(title->isPlaying);
    EXPECT_DOUBLE_EQ(title->channel->volume(), 1);
    EXPECT_DOUBLE_EQ(title->channel->positionMs(), 0);
}

TEST_F(SoundTest, PausedMusicRestartsFromItsBeginning) {
    SoundManager::addBGM("title");
    Ref<SoundAssetVO> title = SoundManager::currentBGM();
    step(2500);
    SoundManager::pauseBGM();
    EXPECT_FALSE(title->isPlaying);
    // The position reached is recorded, yet resuming a track does not use it, unlike resuming an
    // effect.
    EXPECT_EQ(title->position, 2500);
    EXPECT_FALSE(title->channel->playing());
    step(1000);
    SoundManager::resumeBGM();
    EXPECT_TRUE(title->isPlaying);
    EXPECT_DOUBLE_EQ(title->channel->positionMs(), 0);
    // Resuming a playing track changes nothing.
    step(1000);
    SoundManager::resumeBGM();
    EXPECT_DOUBLE_EQ(title->channel->positionMs(), 1000);
}

TEST_F(SoundTest, AStoredTrackWhosePausedChannelIsStoppedStartsAgainWhenChosen) {
    SoundManager::addBGM("title");
    Ref<SoundAssetVO> title = SoundManager::currentBGM();
    step(2000);
    SoundManager::pauseBGM();
    SoundManager::addBGM("level1Calm");
    step(1000);
    // The pause stopped the title's channel, so there is no silent playback to turn up again, and
    // choosing the track has to start it anew from 0.
    SoundManager::addBGM("title");
    EXPECT_TRUE(title->isPlaying);
    EXPECT_TRUE(title->channel->playing());
    EXPECT_DOUBLE_EQ(title->channel->positionMs(), 0);
    EXPECT_DOUBLE_EQ(title->channel->volume(), 1);
}

TEST_F(SoundTest, AStoredTrackChosenWithMusicOffCountsAsNotPlaying) {
    SoundManager::addBGM("title");
    SoundManager::addBGM("level1Calm");
    settings.sfx = false;
    SoundManager::pauseBGM();
    SoundManager::addBGM("title");
    Ref<SoundAssetVO> title = SoundManager::currentBGM();
    // The flag must be false here, because resumeBGM leaves a track marked as playing alone and
    // the title would stay silent once music is back on.
    EXPECT_FALSE(title->isPlaying);
    EXPECT_DOUBLE_EQ(title->channel->volume(), 0);

    step(1500);
    settings.sfx = true;
    SoundManager::resumeBGM();
    EXPECT_TRUE(title->isPlaying);
    EXPECT_DOUBLE_EQ(title->channel->volume(), 1);
    EXPECT_DOUBLE_EQ(title->channel->positionMs(), 0);
}

TEST_F(SoundTest, MasterVolumesScaleEveryTrack) {
    SoundManager::addBGM("title");
    Ref<SoundAssetVO> title = SoundManager::currentBGM();
    auto master = vh::make<SoundMasterVolumeVO>();
    // The master has to be in this list for its volume to count. A change reaches the current
    // track at once and later tracks when they start, while a muted track stays at 0.
    SoundManager::mastersVol.push_back(master);
    master->setVolume(0.5);
    EXPECT_DOUBLE_EQ(title->channel->volume(), 0.5);
    SoundManager::addBGM("level1Calm");
    EXPECT_DOUBLE_EQ(SoundManager::currentBGM()->channel->volume(), 0.5);
    EXPECT_DOUBLE_EQ(title->channel->volume(), 0);
}
