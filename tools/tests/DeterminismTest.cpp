/*
 * Checks that generating images and sounds is reproducible and agrees with the assets the build
 * provides. The fixture gives each test a fresh temporary folder with two subfolders; the
 * comparison tests generate once into each and compare the files byte by byte, then against the
 * provided copy. Other tests check the archive's dates and that unknown names are refused.
 */
#include "lib/ImageSet.h"
#include "lib/SoundSet.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace vhtools;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields no bytes, so two missing files would compare equal. The
// tests therefore assert that the first result is not empty.
Bytes fileBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class GenerationTest : public ::testing::Test {
protected:
    // The test's name is part of the path, which keeps the tests of this fixture apart. Leftovers
    // from an earlier run are removed first.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vh_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "a");
        fs::create_directories(dir_ / "b");
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
    const fs::path shipped_ = VARNHOLT_ASSETS_DIR;
};

TEST_F(GenerationTest, ImageArchiveIsTheSameBytesEveryTime) {
    std::string error;
    ASSERT_TRUE(ImageSet::writeArchive((dir_ / "a/images.zip").string(), &error)) << error;
    ASSERT_TRUE(ImageSet::writeArchive((dir_ / "b/images.zip").string(), &error)) << error;
    const Bytes a = fileBytes(dir_ / "a/images.zip");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == fileBytes(dir_ / "b/images.zip"));
    EXPECT_TRUE(a == fileBytes(shipped_ / "images.zip")) << "the build's archive differs from what the generator makes";
}

// Reads the archive through libzip directly, because ZipEntry carries no date.
TEST_F(GenerationTest, ArchiveEntriesCarryNoBuildTime) {
    int code = 0;
    zip_t* za = zip_open((shipped_ / "images.zip").c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(za, nullptr);
    const zip_int64_t n = zip_get_num_entries(za, 0);
    ASSERT_GT(n, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st), 0);
        std::tm local{};
        // Zip dates hold local time without a zone, and libzip converts them accordingly. Read as
        // UTC, midnight on 1 January 1980 could fall in 1979.
        localtime_r(&st.mtime, &local);
        EXPECT_EQ(local.tm_year + 1900, 1980) << st.name;
    }
    zip_discard(za);
}

TEST_F(GenerationTest, SoundsAreTheSameBytesEveryTime) {
    std::string error;
    ASSERT_TRUE(SoundSet::writeAll((dir_ / "a").string(), &error)) << error;
    ASSERT_TRUE(SoundSet::writeAll((dir_ / "b").string(), &error)) << error;
    for (const auto& spec : SoundCatalog::all()) {
        const Bytes a = fileBytes(dir_ / "a" / spec.fileName());
        ASSERT_FALSE(a.empty()) << spec.name;
        EXPECT_TRUE(a == fileBytes(dir_ / "b" / spec.fileName())) << spec.name;
        EXPECT_TRUE(a == fileBytes(shipped_ / "sounds" / spec.fileName())) << spec.name << " differs from the build's";
    }
}

// The requests are well formed apart from their names; huo7, for instance, is one past the last
// flame and has the usual flame size.
TEST_F(GenerationTest, UnknownNamesAreRefusedNotDrawnBlank) {
    EXPECT_FALSE(ImageSet::render({"no_such_picture", ImageGroup::BackWall, 860, 1200, true}));
    EXPECT_FALSE(ImageSet::render({"lv9_left", ImageGroup::SideWall, 100, 1200, false}));
    EXPECT_FALSE(ImageSet::render({"huo7", ImageGroup::Flame, 96, 96, false}));
    EXPECT_FALSE(SoundSet::render({"no_such_sound", SoundKind::Effect}));
    EXPECT_FALSE(SoundSet::render({"level3Calm", SoundKind::Music}));
}

}  // namespace
