#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>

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

// Preloading decodes on a worker; what find() then gives is what a library that decodes on
// first use gives, sample for sample, and names without a file stay silent either way.
TEST(SoundLibrary, PreloadedSoundsAreTheSoundsDecodedOnFirstUse) {
    vh::PackageFiles files(VARNHOLT_ASSETS_DIR, true);
    SoundLibrary preloaded(files);
    SoundLibrary direct(files);
    std::vector<std::string> names;
    for (std::string_view name : SwcDefine::names())
        if (name.starts_with("swc.sound.")) names.emplace_back(name);
    names.push_back("swc.sound.absent");
    names.push_back("swc.sound.../../../etc/passwd");
    preloaded.preload(names);
    // Asked for from the last, so most are taken before the worker reaches them.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        auto mine = preloaded.find(*name);
        auto theirs = direct.find(*name);
        ASSERT_EQ(mine == nullptr, theirs == nullptr) << *name;
        if (!mine) continue;
        ASSERT_EQ(mine->frames(), theirs->frames()) << *name;
        EXPECT_TRUE(std::equal(mine->samples(), mine->samples() + 2 * mine->frames(), theirs->samples())) << *name;
    }
    EXPECT_EQ(preloaded.find("swc.sound.absent"), nullptr);
    EXPECT_EQ(preloaded.decoding(), 0u);
}
