/*
 * Checks the game's sound assets and the WAV reader and writer that the other checks rest on. The
 * name lists below are the reference: the catalogue must match them exactly, and its entries then
 * drive the checks that open each file and measure format, length, loudness, clipping and silence
 * at the ends. Music and looped effects also go through a seam check that compares the wrap-around
 * jump with the sound's own steps. The WavFile tests stay away from the assets and work on a
 * temporary file that their fixture names and deletes.
 */
#include "lib/SoundCatalog.h"
#include "lib/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace vhtools;

namespace {

const std::string kSoundsDir = std::string(VARNHOLT_ASSETS_DIR) + "/sounds";

// Every sound name the game plays or keeps in its asset library.
const char* const kMusic[] = {"title", "level1Calm", "level2Calm"};
const char* const kEffects[] = {
    "sword_slash_00", "sword_slash_01", "sword_slash_02", "sword_slash_03", "sword_slash_04", "sword_slash_05",
    "sword_slash_06", "player_hurt_00", "player_hurt_01", "Hurted0", "Hurted1", "heartbeat_02", "rocket_00",
    "rocket_03", "lava_01", "turnTotomb", "end_game_00", "relive", "boom_generic", "perfect_launch_chime",
    "potion_00", "bubble_pop", "life_up_01", "monster_horn_01", "bomb_boom", "ingame_loot_00", "monster_hit_00",
    "monster_hit_01", "monster_hit_02", "monster_hit_03", "Killed1", "Killed2", "Killed3", "Killed4", "Killed5",
    "Killed6", "Killed7", "Killed8", "Killed9", "enemy_projectile_00", "enemy_projectile_01", "enemy_projectile_02",
    "enemy_projectile_03", "cannon_shoot", "laser_beam", "fireball_02", "wizard_appears", "wizard_disappears",
    "magic_balls_appears", "magic_balls", "spikes_in", "spikes_out", "save_princess_00", "princess_card_flip_00",
    "screen_swap_00", "metallic_button_click_03", "score_tick_00", "lotteryBG", "cheer1", "cheer2", "regrettable1",
    "lotterySelect",
    // In the library but played by nothing.
    "Boss", "cannon_hit", "ceiling_break_00", "complete_mission_00", "invincible", "knight_equipment_upgrade_01",
    "loot_00", "monster_slay_00", "monster_slay_01", "monster_slay_02", "monster_slay_03", "regrettable2",
    "rocket_01", "rocket_02", "unlock_key_01",
};
// Played with the loop flag: they must also come round without a click.
const char* const kLooped[] = {"heartbeat_02", "lotteryBG"};

// Spells the file name out by hand instead of asking SoundSpec::fileName(), so the expected naming
// is stated independently; "title" becomes swc.sound.title.wav in the sounds folder.
std::string pathOf(const std::string& name) { return kSoundsDir + "/swc.sound." + name + ".wav"; }

int peakOf(const WavData& w) {
    int peak = 0;
    // Widening to int first lets -32768 count as 32768, which 16 bits cannot hold. An empty sound
    // gives 0.
    for (auto s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The jump from the last sample back to the first, against the steps between
// neighbouring samples inside the sound (the 99.9th percentile, so a single click in the
// body does not excuse a seam).
void expectSeamless(const std::string& name) {
    WavData w;
    std::string error;
    // A failed ASSERT returns from this helper only, so the calling loop still goes on to the next
    // name.
    ASSERT_TRUE(WavFile::read(pathOf(name), &w, &error)) << error;
    ASSERT_EQ(w.channels, 1);
    // Guarantees that steps is not empty and that the percentile index below is valid.
    ASSERT_GT(w.samples.size(), 1000u);
    std::vector<int> steps;
    for (std::size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
    // Only the element at this index needs its sorted place, so a full sort is not required. One
    // second at 44100 Hz gives 44099 steps and index 44054, leaving 44 steps that may be larger
    // without raising the limit.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const int usual = steps[steps.size() * 999 / 1000];
    const int wrap = std::abs(w.samples.back() - w.samples.front());
    // The floor of 64 keeps very smooth or quiet sounds from failing over a tiny jump: with a
    // usual step of 10, a wrap of 50 still passes.
    EXPECT_LE(wrap, std::max(usual, 64)) << name << " clicks where it loops";
}

TEST(SoundSet, CatalogueHoldsExactlyTheGamesSounds) {
    std::set<std::string> expected(std::begin(kMusic), std::end(kMusic));
    expected.insert(std::begin(kEffects), std::end(kEffects));
    // 3 music names plus 77 effects. A name repeated in the lists would collapse in the set and
    // show up here; adding a sound means raising this number and the one at the end of the test.
    ASSERT_EQ(expected.size(), 80u);
    std::set<std::string> listed;
    for (const auto& s : SoundCatalog::all()) {
        listed.insert(s.name);
        EXPECT_EQ(s.kind == SoundKind::Music, std::count(std::begin(kMusic), std::end(kMusic), s.name) == 1) << s.name;
    }
    EXPECT_EQ(listed, expected);
    // The set comparison cannot see duplicates, so the raw catalogue length is checked too.
    EXPECT_EQ(SoundCatalog::all().size(), 80u) << "a name is listed twice";
}

TEST(SoundSet, FileIsTheAssetNameWithWav) {
    const SoundSpec* hit = SoundCatalog::find("monster_hit_00");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->assetName(), "swc.sound.monster_hit_00");
    EXPECT_EQ(hit->fileName(), "swc.sound.monster_hit_00.wav");
    EXPECT_EQ(SoundCatalog::find("nope"), nullptr);
}

TEST(SoundSet, EverySoundIsAPlausibleWav) {
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const auto& spec : SoundCatalog::all()) {
        WavData w;
        std::string error;
        ASSERT_TRUE(WavFile::read(pathOf(spec.name), &w, &error)) << error;
        EXPECT_EQ(w.sampleRate, 44100) << spec.name;
        EXPECT_EQ(w.bitsPerSample, 16) << spec.name;
        EXPECT_TRUE(w.channels == 1 || w.channels == 2) << spec.name;
        if (spec.kind == SoundKind::Music) {
            EXPECT_GE(w.seconds(), 4.0) << spec.name;
            EXPECT_LE(w.seconds(), 20.0) << spec.name;
        } else {
            // Resumed effects restart up to 10 ms before their end: every effect is longer.
            EXPECT_GE(w.seconds(), 0.02) << spec.name;
            EXPECT_LE(w.seconds(), 3.0) << spec.name;
        }
        EXPECT_GT(peakOf(w), 8000) << spec.name << " is nearly silent";
        const auto clipped = std::count_if(w.samples.begin(), w.samples.end(), [](std::int16_t s) { return s == 32767 || s == -32768; });
        // Allows about 0.5% of samples at either limit: 44100 samples give a bound of 221, so 220
        // pass. The added 1 keeps a sound of under 200 samples from failing with no clipped sample
        // at all.
        EXPECT_LT(clipped, static_cast<long>(w.samples.size() / 200) + 1) << spec.name << " clips";
        // The whole sample vector is the key. emplace leaves an existing entry alone, so on a
        // match it->second names the earlier sound.
        auto [it, fresh] = seen.emplace(w.samples, spec.name);
        EXPECT_TRUE(fresh) << spec.name << " sounds exactly like " << it->second;
    }
}

TEST(SoundSet, MusicAndLoopedEffectsComeRoundWithoutAClick) {
    for (const char* n : kMusic) expectSeamless(n);
    for (const char* n : kLooped) expectSeamless(n);
}

TEST(SoundSet, OneShotEffectsStartAndEndInSilence) {
    for (const auto& spec : SoundCatalog::all()) {
        // Selection is by kind alone, so looped effects of this kind must meet the silence limit
        // as well as the seam check.
        if (spec.kind != SoundKind::Effect) continue;
        WavData w;
        std::string error;
        ASSERT_TRUE(WavFile::read(pathOf(spec.name), &w, &error)) << error;
        EXPECT_LT(std::abs(w.samples.front()), 300) << spec.name;
        EXPECT_LT(std::abs(w.samples.back()), 300) << spec.name;
    }
}

class WavFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps the tests of this fixture from writing to the same file.
        path_ = (std::filesystem::temp_directory_path() /
                 ("vh_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav"))
                    .string();
    }
    void TearDown() override { std::remove(path_.c_str()); }
    std::string path_;
};

TEST_F(WavFileTest, ReadsBackWhatItWrote) {
    // Includes both 16-bit extremes and negative values, so sign or byte-order mistakes would
    // show.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    std::string error;
    ASSERT_TRUE(WavFile::write(path_, samples, 22050, 2, &error)) << error;
    WavData w;
    ASSERT_TRUE(WavFile::read(path_, &w, &error)) << error;
    EXPECT_EQ(w.sampleRate, 22050);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.samples, samples);
    // Eight interleaved samples in two channels are four frames, and duration counts frames.
    EXPECT_DOUBLE_EQ(w.seconds(), 4.0 / 22050);
    // A 44-byte header plus 2 bytes per sample, here 60 bytes, so no extra chunks may be written.
    EXPECT_EQ(std::filesystem::file_size(path_), 44u + 2 * samples.size());
}

TEST_F(WavFileTest, RefusesBrokenFilesWithAReason) {
    const std::vector<std::int16_t> samples(100, 5);
    std::string error;
    ASSERT_TRUE(WavFile::write(path_, samples, 44100, 1, &error));
    std::vector<char> bytes(std::filesystem::file_size(path_));
    std::ifstream(path_, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next read. Truncating stops a longer earlier case from leaving its tail behind.
    auto rewrite = [&](std::vector<char> b) { std::ofstream(path_, std::ios::binary | std::ios::trunc).write(b.data(), static_cast<std::streamsize>(b.size())); };

    // Each case spoils one thing in a valid 244-byte file. Cutting it to 60 bytes leaves 16 of the
    // 200 data bytes; offset 34 holds the bits per sample; offsets 40 and 41 are the low bytes of
    // the data size, which then claims 65535 bytes.
    const std::vector<std::pair<const char*, std::vector<char>>> broken = {
        {"truncated", std::vector<char>(bytes.begin(), bytes.begin() + 60)},
        {"empty", {}},
        {"not riff", [&] { auto b = bytes; b[0] = 'X'; return b; }()},
        {"8-bit", [&] { auto b = bytes; b[34] = 8; return b; }()},
        {"data chunk too long", [&] { auto b = bytes; b[40] = static_cast<char>(0xff); b[41] = static_cast<char>(0xff); return b; }()},
    };
    for (const auto& [what, b] : broken) {
        rewrite(b);
        WavData w;
        // Without this, the message from the previous case would satisfy the check for a reason.
        error.clear();
        EXPECT_FALSE(WavFile::read(path_, &w, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    WavData w;
    EXPECT_FALSE(WavFile::read(path_ + ".missing", &w, &error));
}

}  // namespace
