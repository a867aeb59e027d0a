#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/Mixer.h"
#include "platform/backend/SdlAudioDevice.h"

using namespace vh;

// With SDL's dummy driver the device runs without a sound card; its thread pulls the mixer
// like a real one, so a playing channel moves on.
TEST(AudioDevice, TheDeviceCallbackPullsTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Mixer mixer;
    {
        SdlAudioDevice device(mixer, 512);
        ASSERT_TRUE(device.ok()) << device.error();
        EXPECT_GT(device.bufferFrames(), 0);
        auto ch = mixer.play(SoundBuffer::silence(60000), 0, 1);
        ASSERT_TRUE(ch);
        // Wait for the audio thread, however slow the machine; nothing here is timed.
        for (int i = 0; i < 1000 && ch->positionMs() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GT(ch->positionMs(), 0);
    }
    // Closed: the callback has returned and no longer runs.
    auto ch = mixer.play(SoundBuffer::silence(1000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_DOUBLE_EQ(ch->positionMs(), 0);
}

// No device to be had on any machine (a card that does not exist, or a driver SDL lacks):
// one line of ours on stderr and none of the sound library's.
TEST(AudioDevice, WithoutASoundDeviceOneLineSaysTheRunIsSilent) {
    for (const char* driver : {"alsa", "no-such-driver"}) {
        const char* before = std::getenv("SDL_AUDIODRIVER");
        const std::string saved = before ? before : "";
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("ALSA_CARD", "no-such-card", 1);
        Mixer mixer;
        ::testing::internal::CaptureStderr();
        {
            SdlAudioDevice device(mixer);
            EXPECT_FALSE(device.ok()) << driver;
            EXPECT_NE(device.error(), "") << driver;
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "audio: no sound device; running silent\n") << driver;
        unsetenv("ALSA_CARD");
        if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
}
