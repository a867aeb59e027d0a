#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/SwcDefine.h"
#include "game/sound/SoundLibrary.h"
#include "platform/archive/PackageFiles.h"

using namespace varnholt;

TEST(SoundLibrary, NamesFollowTheAssetNamingRule) {
    EXPECT_EQ(SoundLibrary::fileOf("swc.sound.monster_hit_00"), "sounds/swc.sound.monster_hit_00.wav");
    EXPECT_EQ(SoundLibrary::fileOf("swc.sound.Killed1"), "sounds/swc.sound.Killed1.wav");
}

TEST(SoundLibrary, MissingBrokenAndEscapingNamesGiveNoSound) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("varnholt-sound-library-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "sounds");
    std::ofstream(root / "sounds" / "swc.sound.broken.wav") << "not a wave file";
    vh::PackageFiles files(root, true);
    SoundLibrary library(files);

    EXPECT_EQ(library.find("swc.sound.absent"), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(library.find("swc.sound.broken"), nullptr);
    EXPECT_EQ(library.find("swc.sound.broken"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken"), std::string::npos);
    EXPECT_EQ(err.find("broken"), err.rfind("broken")) << "a broken file is read and reported once";
    EXPECT_EQ(library.find("../../etc/passwd"), nullptr);
    fs::remove_all(root);
}

// Every sound the game names is in the build's sounds folder and decodes.
TEST(SoundLibrary, EveryRegisteredSoundOfTheBuildDecodes) {
    vh::PackageFiles files(VARNHOLT_ASSETS_DIR, true);
    SoundLibrary library(files);
    int sounds = 0;
    for (std::string_view name : SwcDefine::names()) {
        if (!name.starts_with("swc.sound.")) continue;
        ++sounds;
        auto sound = library.find(std::string(name));
        ASSERT_TRUE(sound) << name;
        EXPECT_GT(sound->frames(), 0) << name;
    }
    EXPECT_GT(sounds, 0);
}
