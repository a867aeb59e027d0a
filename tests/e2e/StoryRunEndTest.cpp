#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/archive/ImageCodec.h"
#include "platform/archive/PackageFiles.h"
#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace fs = std::filesystem;
using vh::StoreValue;

namespace {

// A whole story run played from an input file, from the launch to the run's end, read back
// from its trace, its stored record and its screenshots. The best rocket and oil, the
// first-fight help seen. The seed and the input come from tests/e2e/data/
// story-run-end-input.txt, recorded by tools/record_story_run_end.py (run it again when the
// first floor's monsters change):
// - 66: the launch meter is stopped at its top (a perfect launch);
// - a press, a drag and a release: the knight dives onto a monster below him and strikes it;
// - later a monster hurts him (a heart), he falls out of the screen and reappears;
// - no more taps: the lava reaches him and the relive offer comes up. The test finds the offer
//   in a first play of the run and, in a second, taps its drawn decline button (the red one at
//   the left, 130 by 52 centred at 295, 336) once the offer's intro is over;
// - the knight dies and the run ends: the totals go to the front controller, whose run-end
//   missions screen comes up.
constexpr int SHOT_EVERY = 10, DECLINE_AFTER_OFFER = 25, AFTER_DECLINE = 110, SEARCH_FRAMES = 3000;
const char* const INPUT_FILE = VARNHOLT_SOURCE_DIR "/tests/e2e/data/story-run-end-input.txt";

struct StoryRunEnd : ::testing::Test {
    fs::path dir;
    std::vector<StoreValue> states;
    std::vector<StoreValue> events;
    int seed = 0;
    std::string recorded;
    std::int64_t divePress = -1, diveRelease = -1, offer = -1, declineTap = -1;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("varnholt-end-" + std::to_string(::getpid()) + "-" + info->name());
        readRecordedInput();
        ASSERT_GT(seed, 0) << INPUT_FILE << " names no seed";
        ASSERT_GT(diveRelease, divePress) << INPUT_FILE << " holds no dive";

        // First play: where the relive offer comes up (the run waits there, paused).
        play(recorded, SEARCH_FRAMES, false);
        for (const StoreValue& s : states)
            if (frameOf(s) > diveRelease && s.find("gameState")->asText() == "paused") {
                offer = frameOf(s);
                break;
            }
        ASSERT_GT(offer, 0) << "no relive offer in " << SEARCH_FRAMES << " frames";

        // Second play: the same run, with the decline tapped.
        declineTap = offer + DECLINE_AFTER_OFFER;
        play(recorded + std::to_string(declineTap) + " press 295 336\n" + std::to_string(declineTap + 1) +
                 " release 295 336\n",
             static_cast<int>(declineTap + AFTER_DECLINE), true);
        ASSERT_EQ(frameOf(states.back()), declineTap + AFTER_DECLINE);
    }

    void readRecordedInput() {
        std::ifstream in(INPUT_FILE);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("# seed ", 0) == 0) seed = std::stoi(line.substr(7));
            if (line.empty() || line[0] == '#') continue;
            recorded += line + "\n";
            std::istringstream words(line);
            std::int64_t frame = 0;
            std::string kind;
            words >> frame >> kind;
            if (frame <= 67) continue;  // the launch
            if (kind == "press" && divePress < 0) divePress = frame;
            if (kind == "release" && diveRelease < 0) diveRelease = frame;
        }
    }

    void play(const std::string& input, int frames, bool screenshots) {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        states.clear();
        events.clear();
        std::ofstream(dir / "data" / "Varnholt.json") << R"({"userData": {"firstFight": false, "launch": 6, "oil": 6}})";
        std::ofstream(dir / "input.txt") << input;
        std::string cmd = "'" VARNHOLT_EXE "' --headless --seed " + std::to_string(seed) + " --data-dir '" +
                          (dir / "data").string() + "' --input '" + (dir / "input.txt").string() +
                          "' --start-run story --frames " + std::to_string(frames) + " --trace '" +
                          (dir / "trace.jsonl").string() + "'";
        if (screenshots)
            cmd += " --screenshot-every " + std::to_string(SHOT_EVERY) + " --out '" + (dir / "shots").string() + "'";
        cmd += " >'" + (dir / "stdout.txt").string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto decoded = vh::Json::decode(line);
            ASSERT_TRUE(decoded.value) << decoded.error << ": " << line;
            (decoded.value->find("event") ? events : states).push_back(*decoded.value);
        }
        ASSERT_FALSE(states.empty());
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::int64_t frameOf(const StoreValue& line) {
        return static_cast<std::int64_t>(line.find("frame")->asNumber());
    }
    static double number(const StoreValue& line, const std::string& key) { return line.find(key)->asNumber(); }
    // The frame of the first event of this name, or -1.
    std::int64_t eventFrame(const std::string& name) const {
        for (const StoreValue& e : events)
            if (e.find("event")->asText() == name) return frameOf(e);
        return -1;
    }
    const StoreValue& at(std::int64_t frame) const {
        for (const StoreValue& s : states)
            if (frameOf(s) == frame) return s;
        ADD_FAILURE() << "no state line for frame " << frame;
        return states.front();
    }
    static int monsterCount(const StoreValue& line) {
        int n = 0;
        if (const StoreValue* m = line.find("monsters"))
            for (const auto& [kind, count] : m->asMap()) n += static_cast<int>(count.asNumber());
        return n;
    }
};

TEST_F(StoryRunEnd, LaunchDiveStrikeFallReliveDeclinedByTapAndTheRunsEnd) {
    // The meter stopped at its top launches the knight in the frame of the tap.
    EXPECT_EQ(eventFrame("launchChar"), 66);
    const std::int64_t gameplay = eventFrame("beginMainGameplay");
    ASSERT_GT(gameplay, 66);
    ASSERT_LT(gameplay, divePress);

    // The dive's strike: one monster of the wave fewer within a few frames of the release, his
    // lives untouched, and the strike's speed added to the climb.
    std::int64_t struck = -1;
    for (std::int64_t f = divePress; f <= diveRelease + 12; ++f)
        if (monsterCount(at(f)) == monsterCount(at(f - 1)) - 1) {
            struck = f;
            break;
        }
    ASSERT_NE(struck, -1) << "no monster struck by the dive";
    EXPECT_EQ(number(at(struck), "lives"), 3);
    EXPECT_GT(number(at(struck), "globalSpeed"), number(at(struck - 1), "globalSpeed"));

    // The hurt: one heart less, long after the strike; the fall that follows stores its first
    // time in the record (the first fall's hint), and he plays on for hundreds of frames.
    std::int64_t hurt = -1;
    for (const StoreValue& s : states)
        if (number(s, "lives") == 2) {
            hurt = frameOf(s);
            break;
        }
    ASSERT_GT(hurt, struck);
    for (std::int64_t f = hurt; f < hurt + 300; ++f)
        EXPECT_EQ(at(f).find("gameState")->asText(), "playing") << "frame " << f;

    // The lava's death: the offer pauses the run; nothing dies until its decline button is
    // tapped, and the knight dies in the frame of that tap's release (a click).
    ASSERT_GT(offer, hurt);
    for (std::int64_t f = hurt; f < offer; ++f)
        ASSERT_EQ(at(f).find("gameState")->asText(), "playing") << "the offer came at " << f << " in the second play";
    EXPECT_EQ(at(offer).find("gameState")->asText(), "paused");
    ASSERT_LT(offer + 13, declineTap) << "the tap must come after the offer's intro";
    EXPECT_EQ(number(at(offer), "lives"), 2);
    EXPECT_EQ(eventFrame("dieBegin"), declineTap + 1);
    for (std::int64_t f = offer; f <= declineTap; ++f)
        EXPECT_EQ(at(f).find("gameState")->asText(), "paused") << "frame " << f;
    // Declined: the knight sinks in the lava and the run's end comes after his death.
    const std::int64_t ended = eventFrame("pauseGame");
    ASSERT_GT(ended, declineTap + 1);
    EXPECT_EQ(states.back().find("gameState")->asText(), "paused");

    // The record stores the run: its best distance and the floor reached.
    std::ifstream recordFile(dir / "data" / "Varnholt.json");
    std::string text((std::istreambuf_iterator<char>(recordFile)), std::istreambuf_iterator<char>());
    auto record = vh::Json::decode(text);
    ASSERT_TRUE(record.value) << record.error;
    const StoreValue* user = record.value->find("userData");
    ASSERT_TRUE(user);
    const double distance = number(states.back(), "distance");
    EXPECT_EQ(number(*user, "maxRecord"), static_cast<int>(distance));
    EXPECT_EQ(number(*user, "lastFloor"), number(states.back(), "numDoors"));
    EXPECT_TRUE(user->find("firstOutscreen") && user->find("firstOutscreen")->asBoolean()) << "he never fell";

    // The screenshots: the offer's decline button where it was tapped, gone after the tap.
    auto red = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", frame);
        auto bytes = vh::PackageFiles::readFile(dir / "shots" / name);
        EXPECT_TRUE(bytes.ok()) << name;
        if (!bytes.ok()) return false;
        auto shot = vh::ImageCodec::decodePng(bytes.value());
        EXPECT_TRUE(shot.ok()) << name;
        if (!shot.ok()) return false;
        // The button's red, away from its caption.
        const std::uint32_t c = shot.value().at(250, 336);
        const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        return std::abs(r - 0xd8) + std::abs(g - 0x45) + std::abs(b - 0x3a) < 30;
    };
    const int shown = (declineTap - 1) / SHOT_EVERY * SHOT_EVERY;
    ASSERT_GE(shown, offer + 13) << "the shot before the tap must show the offer opened";
    EXPECT_TRUE(red(shown)) << "the decline button is not drawn where it is tapped";
    EXPECT_FALSE(red(shown + 2 * SHOT_EVERY)) << "the offer stays after its decline";

    // The run's end reached its screens: every one it opened exists.
    std::ifstream err(dir / "stderr.txt");
    const std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said.find("not built yet"), std::string::npos) << said;
}

}  // namespace
