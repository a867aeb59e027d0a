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
