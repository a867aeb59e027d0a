#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace fs = std::filesystem;
using vh::StoreValue;

namespace {

// A headless story run started from the command line and read back from its trace. The
// player has seen the first-fight help and owns the best rocket and oil, so that one launch
// carries the knight past the first floor mark without a monster to strike; the launch meter
// is stopped by a tap at frame 66, a perfect launch: fast enough to pass the first mark before
// the lava, which the knight's falls bring in, catches him.
struct StoryRunTrace : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("varnholt-trace-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "Varnholt.json") << R"({"userData": {"firstFight": false, "launch": 6, "oil": 6}})";
        std::ofstream(dir / "tap.txt") << "66 press 400 300\n67 release 400 300\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& args) {
        const std::string cmd = "'" VARNHOLT_EXE "' --headless --seed 3 --data-dir '" + (dir / "data").string() +
                                "' --input '" + (dir / "tap.txt").string() + "' " + args + " >'" +
                                (dir / "stdout.txt").string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
        return std::system(cmd.c_str());
    }
    static std::vector<StoreValue> readLines(const fs::path& file) {
        std::vector<StoreValue> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            auto decoded = vh::Json::decode(line);
            EXPECT_TRUE(decoded.value) << decoded.error << ": " << line;
            if (decoded.value) out.push_back(*decoded.value);
        }
        return out;
    }
    static const StoreValue* field(const StoreValue& line, const std::string& key) { return line.find(key); }
    static double number(const StoreValue& line, const std::string& key) { return field(line, key)->asNumber(); }
};

TEST_F(StoryRunTrace, DistanceGrowsBySpeedAndTheFirstMarkFiresWhereItsAdvanceReaches501) {
    ASSERT_EQ(run("--start-run story --frames 440 --trace '" + (dir / "trace.jsonl").string() + "'"), 0);
    const std::vector<StoreValue> lines = readLines(dir / "trace.jsonl");
    std::vector<StoreValue> states;
    std::int64_t mainGameplayFrame = -1, bossFloorFrame = -1;
    for (const StoreValue& line : lines) {
        if (const StoreValue* e = field(line, "event")) {
            if (e->asText() == "beginMainGameplay") mainGameplayFrame = static_cast<std::int64_t>(number(line, "frame"));
            if (e->asText() == "bgStopScroll") bossFloorFrame = static_cast<std::int64_t>(number(line, "frame"));
        } else {
            states.push_back(line);
        }
    }
    ASSERT_GT(mainGameplayFrame, 0);
    ASSERT_GT(bossFloorFrame, mainGameplayFrame);
    ASSERT_GT(states.size(), 400u);

    // One state line a frame: the distance a line shows is the one before its frame's advance,
    // and each advance is a hundredth of the speed the frame began with (the line before).
    auto at = [&](std::int64_t frame) -> const StoreValue& {
        for (const StoreValue& s : states)
            if (static_cast<std::int64_t>(number(s, "frame")) == frame) return s;
        ADD_FAILURE() << "no state line for frame " << frame;
        return states.front();
    };
    for (std::int64_t f = mainGameplayFrame + 2; f < bossFloorFrame; ++f) {
        const double advance = number(at(f + 1), "distance") - number(at(f), "distance");
        EXPECT_NEAR(advance, number(at(f - 1), "globalSpeed") * 0.01, 1e-9) << "frame " << f;
    }

    // The first door: the frame whose advance takes the climb to 501 m or more.
    std::int64_t firstDoor = -1;
    for (const StoreValue& s : states)
        if (number(s, "numDoors") == 1) {
            firstDoor = static_cast<std::int64_t>(number(s, "frame"));
            break;
        }
    ASSERT_EQ(firstDoor, bossFloorFrame);
    const double before = number(at(firstDoor), "distance");
    EXPECT_LT(before, 501);
    EXPECT_GE(before + number(at(firstDoor - 1), "globalSpeed") * 0.01, 501);
    // No boss beaten yet: the floor's boss wave is up and the climb stands still (until the
    // knight, with no monster to strike, falls into the lava).
    EXPECT_TRUE(field(at(firstDoor), "inBoss")->asBoolean());
    EXPECT_EQ(number(states.back(), "distance"), before);
    EXPECT_EQ(field(states.back(), "gameState")->asText(), "playing");
    EXPECT_GT(number(states.back(), "lives"), 0) << "the monsters of the way may hurt him; he is alive";
}

TEST_F(StoryRunTrace, EveryKFramesToStandardOutputAndTheSameSeedGivesTheSameTrace) {
    ASSERT_EQ(run("--start-run story --frames 300 --trace - --trace-every 50"), 0);
    std::vector<double> frames;
    for (const StoreValue& line : readLines(dir / "stdout.txt"))
        if (!field(line, "event")) frames.push_back(number(line, "frame"));
    EXPECT_EQ(frames, (std::vector<double>{50, 100, 150, 200, 250, 300}));

    std::ifstream first(dir / "stdout.txt");
    std::stringstream a;
    a << first.rdbuf();
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "Varnholt.json") << R"({"userData": {"firstFight": false, "launch": 6, "oil": 6}})";
    ASSERT_EQ(run("--start-run story --frames 300 --trace - --trace-every 50"), 0);
    std::ifstream second(dir / "stdout.txt");
    std::stringstream b;
    b << second.rdbuf();
    EXPECT_EQ(a.str(), b.str());
}

}  // namespace
