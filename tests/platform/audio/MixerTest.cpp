/*
 * Drives a Mixer without a sound device, so time passes only when a test calls advance(), which
 * moves the playing channels on, or mix(), which also writes their samples. Ends reached that way
 * are held until deliverCompletions() sends SOUND_END, and the channel counts as busy until then.
 * The fixture joins advance and delivery into one step. Tests that look between the two, or mix on
 * another thread, call the mixer directly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/AllocationCounter.h"
#include "platform/audio/Mixer.h"

using namespace vh;

namespace {

struct MixerTest : ::testing::Test {
    Mixer mixer;
    Ref<SoundBuffer> second = SoundBuffer::silence(1000);
    Ref<SoundBuffer> twoSeconds = SoundBuffer::silence(2000);
    Ref<SoundBuffer> fiveSeconds = SoundBuffer::silence(5000);
    int completions = 0;

    // A refused play gives null and gets no listener. Sounds started through mixer.play directly
    // are not counted in completions.
    Ref<MixerChannel> play(const Ref<SoundBuffer>& s, double startMs = 0, int loops = 1) {
        auto ch = mixer.play(s, startMs, loops);
        if (ch) ch->addEventListener(MixerChannel::SOUND_END, [this](Event&) { ++completions; });
        return ch;
    }
    void step(double ms) {
        mixer.advance(ms);
        mixer.deliverCompletions();
    }
};

// A sound of `frames` stereo frames whose left and right samples are both the frame number
// times `scale`, so the mixed output tells which frame was played.
Ref<SoundBuffer> ramp(int frames, float scale) {
    std::vector<float> pcm;
    for (int i = 0; i < frames; ++i) {
        pcm.push_back(static_cast<float>(i) * scale);
        pcm.push_back(static_cast<float>(i) * scale);
    }
    return make<SoundBuffer>(std::move(pcm));
}

}  // namespace

TEST_F(MixerTest, PositionsFollowTheVirtualClockExactly) {
    auto ch = play(fiveSeconds, 250);
    EXPECT_DOUBLE_EQ(ch->positionMs(), 250);
    step(1000);
    EXPECT_DOUBLE_EQ(ch->positionMs(), 1250);
    // A second of 45 frames per second lands on the same sample as one step of a second.
    for (int i = 0; i < 45; ++i) step(1000.0 / 45);
    // Each step is 22.22 ms, or 980 samples at 44100 Hz, and 45 of them make exactly 44100.
    EXPECT_DOUBLE_EQ(ch->positionMs(), 2250);
    // Muted, time runs on.
    ch->setVolume(0);
    step(500);
    EXPECT_DOUBLE_EQ(ch->positionMs(), 2750);
    mixer.setMasterVolume(0);
    step(250);
    EXPECT_DOUBLE_EQ(ch->positionMs(), 3000);
    EXPECT_EQ(completions, 0);
}

TEST_F(MixerTest, LaterLoopsRestartAtZeroAndCompletionComesWhenTheLastLoopEnds) {
    // Starting at 250 leaves 750 ms of the first loop, so the three last 750 + 1000 + 1000 = 2750
    // ms, the sum of the steps up to the completion.
    auto ch = play(second, 250, 3);
    step(750);  // the first loop ends at the sound's end
    EXPECT_DOUBLE_EQ(ch->positionMs(), 0);
    step(300);
    EXPECT_DOUBLE_EQ(ch->positionMs(), 300);
    step(1000);
    EXPECT_DOUBLE_EQ(ch->positionMs(), 300);
    step(699);
    EXPECT_NEAR(ch->positionMs(), 999, 1000.0 / SoundBuffer::SAMPLE_RATE);  // to the sample
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(ch->playing());
    step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ch->playing());
    // A finished channel stays at the sound's length; only a loop with another behind it goes back
    // to 0.
    EXPECT_DOUBLE_EQ(ch->positionMs(), 1000);
    EXPECT_EQ(mixer.busyChannels(), 0);
    step(5000);
    EXPECT_EQ(completions, 1);
}

TEST_F(MixerTest, CompletionIsDeliveredOnlyBetweenFramesAndHoldsTheChannelTillThen) {
    auto ch = play(second);
    mixer.advance(1000);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(mixer.busyChannels(), 1);
    mixer.deliverCompletions();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mixer.busyChannels(), 0);
    // A start at or past the end completes at the next step.
    play(second, 5000);
    step(1);
    EXPECT_EQ(completions, 2);
}

TEST_F(MixerTest, TheThirtyThirdPlayIsRefusedUntilAChannelIsFree) {
    std::vector<Ref<MixerChannel>> chans;
    for (int i = 0; i < Mixer::CHANNEL_COUNT; ++i) chans.push_back(play(second, 0, 9999999));
    for (const auto& c : chans) ASSERT_TRUE(c);
    EXPECT_EQ(play(second), nullptr);
    step(100);
    // Unlike a sound that ends by itself, a stopped one frees its channel at once, with no
    // delivery needed.
    chans[7]->stop();
    double frozen = chans[7]->positionMs();
    EXPECT_DOUBLE_EQ(frozen, 100);
    auto again = play(twoSeconds);
    ASSERT_TRUE(again);
    step(100);
    EXPECT_DOUBLE_EQ(again->positionMs(), 100);
    // The old handle keeps its frozen position even after a new play has taken the freed place.
    EXPECT_DOUBLE_EQ(chans[7]->positionMs(), frozen);
    EXPECT_DOUBLE_EQ(chans[8]->positionMs(), 200);
    EXPECT_EQ(completions, 0);  // a stop sends no completion
    mixer.stopAll();
    EXPECT_EQ(mixer.busyChannels(), 0);
}

TEST_F(MixerTest, ACompletionHandlerMayPlayAgain) {
    auto ch = mixer.play(second);
    Ref<MixerChannel> next;
    ch->addEventListener(MixerChannel::SOUND_END, [&](Event& e) {
        EXPECT_EQ(e.target(), ch.get());
        next = mixer.play(second, 500);
    });
    // The handler runs in the delivery half of this step, after time has moved, so the new sound
    // is still at 500 when the next step begins.
    step(1000);
    ASSERT_TRUE(next);
    step(200);
    EXPECT_DOUBLE_EQ(next->positionMs(), 700);
}

TEST_F(MixerTest, MixesLoopsFromTheStartFrameThenFromZeroWithVolumes) {
    Ref<SoundBuffer> r = ramp(5, 0.1f);
    auto ch = mixer.play(r, SoundBuffer::framesToMs(3), 2);
    ch->setVolume(0.5);
    mixer.setMasterVolume(0.5);
    // The filler 9 shows that mix overwrites the buffer, including the silent frames after the
    // last loop.
    std::vector<float> out(2 * 10, 9.0f);
    mixer.mix(out.data(), 10);
    // Frames 3 and 4 finish the first loop, 0 to 4 are the second, and the last three are silence.
    // Both volumes multiply, 0.5 * 0.5 = 0.25, so frame 4 comes out as 0.1.
    const float expect[10] = {3, 4, 0, 1, 2, 3, 4, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expect[i] * 0.1f * 0.25f) << "frame " << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], expect[i] * 0.1f * 0.25f) << "frame " << i;
    }
    // Sums are clipped to the sample range.
    mixer.setMasterVolume(1);
    // Eight samples are four stereo frames; two such sounds add up to 1.6, which is cut to 1.
    Ref<SoundBuffer> loud = make<SoundBuffer>(std::vector<float>(8, 0.8f));
    mixer.play(loud);
    mixer.play(loud);
    mixer.mix(out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST_F(MixerTest, TheAudioThreadMayMixWhileTheGameThreadCommands) {
    std::atomic<bool> run{true};
    std::thread audio([&] {
        std::vector<float> buf(2 * 256);
        while (run) mixer.mix(buf.data(), 256);
    });
    Ref<SoundBuffer> shortSound = SoundBuffer::silence(5);
    int started = 0;
    for (int i = 0; i < 3000; ++i) {
        // Plays outrun the mixing here, so a null for want of a free channel is expected and
        // skipped.
        if (auto ch = mixer.play(i % 2 ? shortSound : second, i % 300, 1 + i % 3)) {
            ++started;
            ch->setVolume(0.3);
            if (i % 5 == 0) ch->stop();
            EXPECT_GE(ch->positionMs(), 0);
        }
        mixer.deliverCompletions();
    }
    // Must come before the join, since the audio thread leaves its loop only when it sees this.
    run = false;
    audio.join();
    mixer.stopAll();
    EXPECT_GT(started, 0);
    EXPECT_EQ(mixer.busyChannels(), 0);
}

TEST_F(MixerTest, MixingAllocatesNothing) {
    std::vector<Ref<MixerChannel>> chans;
    for (int i = 0; i < 8; ++i) chans.push_back(mixer.play(second, 0, 9999999));
    std::vector<float> out(2 * 1024);
    // A first mix outside the scope keeps any one-time allocation out of the count.
    mixer.mix(out.data(), 1024);
    vh::test::AllocationScope scope;
    // About 2.3 seconds of a one-second sound, so the jump back to the loop's start is covered
    // too.
    for (int i = 0; i < 100; ++i) mixer.mix(out.data(), 1024);
    for (int i = 0; i < 100; ++i) chans[i % 8]->setVolume(0.01 * i);
    mixer.mix(out.data(), 1024);
    EXPECT_EQ(scope.count(), 0);
}
