#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace fs = std::filesystem;
using vh::StoreValue;

namespace {

const fs::path FIXTURE = fs::path(VARNHOLT_SOURCE_DIR) / "tests/e2e/data/story-run";

std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// The whole story played by the autoplay policy from the command line, with every upgrade
// bought (tests/e2e/data/story-run): eleven floor marks, every kind of boss beaten, the
// all-cleared overlay, and the next run in the endless mode. The run's events must come as the fixture
// lists them; scripts/story-run-trace regenerates it when the rules change.
struct StoryToEndless : ::testing::Test {
    fs::path dir;
    std::vector<std::string> eventLines;
    std::vector<StoreValue> runOne, runTwo;  // state lines of each run
    std::vector<std::string> runOneEvents;

    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("varnholt-story-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::copy_file(FIXTURE / "Varnholt.json", dir / "data" / "Varnholt.json");
        std::ifstream options(FIXTURE / "command.txt");
        std::string args;
        std::getline(options, args);
        const std::string cmd = "'" VARNHOLT_EXE "' " + args + " --trace-every 45 --data-dir '" + (dir / "data").string() +
                                "' --trace '" + (dir / "trace.jsonl").string() + "' >'" +
                                (dir / "runs.jsonl").string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

        int run = 0;
        for (const std::string& line : lines(dir / "trace.jsonl")) {
            auto decoded = vh::Json::decode(line);
            ASSERT_TRUE(decoded.value) << decoded.error << ": " << line;
            if (const StoreValue* e = decoded.value->find("event")) {
                eventLines.push_back(line);
                if (e->asText() == "initializeGameplay") ++run;
                if (run == 1) runOneEvents.push_back(e->asText());
            } else {
                (run == 1 ? runOne : runTwo).push_back(*decoded.value);
            }
        }
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(StoryToEndless, TheRunPassesElevenMarksBeatsEveryBossAndGoesOnInTheEndlessMode) {
    ASSERT_FALSE(runOne.empty());
    ASSERT_FALSE(runTwo.empty()) << "a second run";

    // No boss was beaten before: a mark brings its floor's boss unless a boss called by a horn
    // has raised the count of killed bosses past it (such a boss counts as a floor's). A mark
    // never comes while a boss is up, the ten floor bosses' deaths end ten floors, and the last
    // mark brings the final boss, which ends none.
    int marks = 0, cutscenes = 0;
    for (const std::string& e : runOneEvents) {
        if (e == "bgStopScroll") {
            EXPECT_GE(cutscenes, marks) << "boss floor " << marks + 1 << " came while a boss was up";
            ++marks;
        }
        if (e == "enterFloorCutscene") ++cutscenes;
    }
    EXPECT_GE(marks, 2);
    EXPECT_LE(marks, 11);
    EXPECT_EQ(cutscenes, 10) << "the final boss ends no floor";

    int doors = 0;
    bool overlay = false, endlessAfterOverlay = false;
    std::set<std::string> bosses;
    for (const StoreValue& s : runOne) {
        doors = std::max(doors, static_cast<int>(s.find("numDoors")->asNumber()));
        for (const auto& [kind, n] : s.find("monsters")->asMap())
            if (kind.rfind("enemy.Boss", 0) == 0) bosses.insert(kind);
        if (s.find("allCleared")->asBoolean()) {
            overlay = true;
            endlessAfterOverlay = s.find("endless")->asBoolean();
            EXPECT_EQ(static_cast<int>(s.find("numDoors")->asNumber()), 11);
        }
    }
    EXPECT_EQ(doors, 11);
    EXPECT_EQ(bosses, (std::set<std::string>{"enemy.Boss2", "enemy.Boss3", "enemy.Boss4", "enemy.Boss5", "enemy.Boss6",
                                             "enemy.Boss7", "enemy.Boss8", "enemy.Boss9", "enemy.Boss10",
                                             "enemy.BossCiTou"}));
    EXPECT_TRUE(overlay) << "the all-cleared overlay";
    EXPECT_TRUE(endlessAfterOverlay);
    // The final boss is gone from the last lines of the run.
    const StoreValue& last = runOne.back();
    EXPECT_EQ(last.find("monsters")->find("enemy.Boss10"), nullptr);

    // The next run climbs in the endless mode.
    double farthest = 0;
    for (const StoreValue& s : runTwo) {
        EXPECT_TRUE(s.find("endless")->asBoolean());
        farthest = std::max(farthest, s.find("distance")->asNumber());
    }
    EXPECT_GT(farthest, 0);

    // The stored record: ten floor bosses counted, the endless mode kept.
    std::ifstream stored(dir / "data" / "Varnholt.json");
    std::stringstream text;
    text << stored.rdbuf();
    auto record = vh::Json::decode(text.str());
    ASSERT_TRUE(record.value) << record.error;
    const StoreValue* user = record.value->find("userData");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->find("lastKilledBoss")->asNumber(), 10);
    EXPECT_TRUE(user->find("infiniteMode")->asBoolean());
}

TEST_F(StoryToEndless, EventsComeInTheOrderOfTheFixture) {
    const std::vector<std::string> expected = lines(FIXTURE / "events.jsonl");
    ASSERT_FALSE(expected.empty());
    const std::size_t n = std::min(expected.size(), eventLines.size());
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(eventLines[i], expected[i]) << "event line " << i + 1
                                              << " differs; if a rule changed on purpose, run scripts/story-run-trace "
                                                 "and review the difference of tests/e2e/data/story-run/events.jsonl";
    EXPECT_EQ(eventLines.size(), expected.size()) << "run scripts/story-run-trace if a rule changed on purpose";
}

}  // namespace
