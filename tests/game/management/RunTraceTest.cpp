/*
 * Records short runs to a trace file and reads it back, checking which lines are written and on
 * which frames. The fixture owns the frame counter that the trace reads through a callback, and
 * steps the game and the trace together. Reading closes the trace, so the frames of a test must
 * all be stepped first.
 */
#include "game/management/RunTrace.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/support/RunSessionFixture.h"
#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace varnholt::test {
namespace {

struct RunTraceTest : RunSessionFixture {
    // The process id keeps test processes running side by side from writing to the same file.
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("varnholt-run-trace-test-" + std::to_string(::getpid()) + ".jsonl");
    std::uint64_t frame = 0;

    // The trace is closed before its file is removed and before the base fixture takes the game
    // down.
    void TearDown() override {
        RunTrace::close();
        std::filesystem::remove(file);
        RunSessionFixture::TearDown();
    }
    // The counter moves before the game's frame, so events sent within the frame carry its number;
    // the state line follows once the frame is done.
    void tracedFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            fm->onFrame();
            RunTrace::endOfFrame();
        }
    }
    // Closes the trace first so that the file is complete. A line that does not decode fails the
    // test and is left out.
    std::vector<vh::StoreValue> lines() {
        RunTrace::close();
        std::vector<vh::StoreValue> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            auto decoded = vh::Json::decode(line);
            EXPECT_TRUE(decoded.error.empty()) << line;
            if (decoded.value) out.push_back(*decoded.value);
        }
        return out;
    }
    // Returns null for a missing key. The pointer leads into the line, so the line must outlive
    // it.
    static const vh::StoreValue* field(const vh::StoreValue& line, const std::string& key) {
        for (const auto& [k, v] : line.asMap())
            if (k == key) return &v;
        return nullptr;
    }
};

// 3 + 20 + 12 = 35 frames are stepped, with the run starting after frame 3.
TEST_F(RunTraceTest, StateEveryKFramesAndEachBusEventOfTheRun) {
    ASSERT_TRUE(RunTrace::open(file.string(), 5, [this] { return frame; }));
    tracedFrames(3);   // no run yet: nothing
    send("pauseGame");  // nor an event outside a run
    main->newSession();
    tracedFrames(20);
    send("launchChar");
    send("beginMainGameplay");
    GameplayMain::globalSpeed = 100;
    tracedFrames(12);

    std::vector<vh::StoreValue> all = lines();
    std::vector<std::string> events;
    std::vector<std::uint64_t> stateFrames;
    for (const auto& line : all) {
        if (const auto* e = field(line, "event")) {
            events.push_back(e->asText());
            continue;
        }
        stateFrames.push_back(static_cast<std::uint64_t>(field(line, "frame")->asNumber()));
        for (const char* key : {"mode", "gameState", "distance", "globalSpeed", "numDoors", "inBoss", "lives", "monsters", "gold"})
            EXPECT_NE(field(line, key), nullptr) << key;
    }
    // The interval goes by the frame number, not the run's age: the first state is at 5, two
    // frames into the run.
    EXPECT_EQ(stateFrames, (std::vector<std::uint64_t>{5, 10, 15, 20, 25, 30, 35}));
    const std::vector<std::string> expected = {"initializeGameplay", "beginLaunching", "launchChar", "launchMainChar",
                                               "beginMainGameplay", "finishedWave"};
    EXPECT_EQ(events, expected);

    const vh::StoreValue& last = all.back();
    EXPECT_EQ(field(last, "mode")->asText(), "playing");
    EXPECT_EQ(field(last, "lives")->asNumber(), 3);
    // 12 frames of main gameplay: the wave's monster came at 5, the filler's at 7.
    const auto& monsters = field(last, "monsters")->asMap();
    ASSERT_EQ(monsters.size(), 2u);
    EXPECT_EQ(monsters[0].first, "enemy.basicLv1");
    EXPECT_EQ(monsters[1].first, "enemy.flyingLv1");
}

TEST_F(RunTraceTest, DistanceGrowsBySpeedTimesAHundredthEachFrame) {
    ASSERT_TRUE(RunTrace::open(file.string(), 1, [this] { return frame; }));
    main->newSession();
    // 250 x 0.01 = 2.5 a frame, so the six lines read 0, 2.5, 5 and so on up to 12.5.
    GameplayMain::globalSpeed = 250;
    tracedFrames(6);
    std::vector<double> distances;
    // Event lines carry no distance and are skipped.
    for (const auto& line : lines())
        if (field(line, "distance")) distances.push_back(field(line, "distance")->asNumber());
    ASSERT_EQ(distances.size(), 6u);
    // The distance shown in a frame is the one before that frame's advance.
    for (std::size_t i = 0; i < distances.size(); ++i) EXPECT_DOUBLE_EQ(distances[i], 2.5 * static_cast<double>(i));
}

// A refused open must leave the trace inactive, so later frames have nothing to write to.
TEST_F(RunTraceTest, UnwritableFileIsRefusedWithALine) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(RunTrace::open("/nonexistent-folder/trace.jsonl", 1, [] { return 0; }));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("trace"), std::string::npos);
    EXPECT_FALSE(RunTrace::active());
}

}  // namespace
}  // namespace varnholt::test
