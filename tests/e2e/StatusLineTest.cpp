/*
 * Plays a first start of the game headless from scripted input and checks the JSON lines it writes
 * to a status path. Each test works in a folder of its own: run() writes the script there and
 * waits for the game to exit, and only then can lines() and text() read what it left. One test
 * follows the screens from the cinematic to the last tap, the other gives a status path that
 * cannot be opened.
 */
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

// The frames of the opening cinematic of a first start.
constexpr int CINEMATIC = 464;

// The status line of a headless first start played by an input script: a line for each
// change only, in frame order, naming the screens as they come and go.
struct StatusLine : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("varnholt-status-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id could hold a stored record, and the
        // game would then not make a first start.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the raw std::system status, 0 when the game exits with 0. The temporary stream
    // closes at the end of its statement, so the script is complete on disk before the game opens
    // it.
    int run(const std::string& input, const std::string& status, int frames) {
        std::ofstream(dir / "in.txt") << input;
        const std::string cmd = "'" VARNHOLT_EXE "' --headless --frames " + std::to_string(frames) + " --data-dir '" +
                                (dir / "data").string() + "' --input '" + (dir / "in.txt").string() + "' --status '" +
                                status + "' >/dev/null 2>'" + (dir / "stderr.txt").string() + "'";
        return std::system(cmd.c_str());
    }
    // Reads status.jsonl in the test's folder whatever path run() was given. A missing file gives
    // an empty list; a line that does not decode fails the test and is skipped.
    std::vector<StoreValue> lines() {
        std::vector<StoreValue> out;
        std::ifstream in(dir / "status.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto decoded = vh::Json::decode(line);
            EXPECT_TRUE(decoded.value) << decoded.error << ": " << line;
            if (decoded.value) out.push_back(*decoded.value);
        }
        return out;
    }
    // Joins the names with commas, as in "HomePanel,PanelRegister"; no open screen gives "". The
    // line must have a "screens" list, as the pointer is not checked.
    static std::string screens(const StoreValue& line) {
        std::string names;
        for (const StoreValue& s : line.find("screens")->asList()) names += (names.empty() ? "" : ",") + s.asText();
        return names;
    }
    static std::string text(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(StatusLine, FirstStartRegistrationRewardAndPreparationEachOnceInFrameOrder) {
    // The opening cinematic comes first; the taps follow it.
    auto at = [](int frame, const std::string& what) { return std::to_string(CINEMATIC + frame) + " " + what + "\n"; };
    // With the cinematic's 464 frames added, the text comes at frame 524 and the taps at 534, 574
    // and 604; the run stops after 644 frames.
    const std::string input = at(60, "text Knight") + at(70, "press 400 315") + at(71, "release 400 315") +
                              at(110, "press 400 352") + at(111, "release 400 352") + at(140, "press 400 282") +
                              at(141, "release 400 282");
    ASSERT_EQ(run(input, (dir / "status.jsonl").string(), CINEMATIC + 180), 0) << text((dir / "stderr.txt").string());
    const std::vector<StoreValue> all = lines();
    ASSERT_FALSE(all.empty());
    std::vector<std::string> shown;
    double lastFrame = 0;
    std::string lastStatus;
    for (const StoreValue& line : all) {
        const double frame = line.find("frame")->asNumber();
        EXPECT_GT(frame, lastFrame) << "one line per frame at most, in order";
        lastFrame = frame;
        StoreValue rest = line;
        // The frame differs on every line, so it is blanked before comparing; otherwise two equal
        // statuses would pass as a change.
        rest.set("frame", StoreValue());
        const std::string status = vh::Json::encode(rest);
        EXPECT_NE(status, lastStatus) << "a line only for a change";
        lastStatus = status;
        // Lines can differ in gold or pointer alone, so neighbours with the same screens count
        // once. A screen that returns later is listed again, as HomePanel is.
        if (shown.empty() || shown.back() != screens(line)) shown.push_back(screens(line));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "HomePanel,CinematicsUI", "HomePanel,PanelRegister", "HomePanel", "HomePanel,PanelLoginReward",
                                               "HomePanel", "DetailPanel"}));
    const StoreValue& last = all.back();
    EXPECT_EQ(last.find("gold")->asNumber(), 666) << "the first day's reward";
    EXPECT_EQ(last.find("hearts")->asNumber(), 5);
    EXPECT_EQ(last.find("mode")->asText(), "interface");
    EXPECT_FALSE(last.find("run")->asBoolean());
    EXPECT_TRUE(last.find("lives")->isNull());
    // The three taps arrived, and the pointer rests where the last one was released.
    const StoreValue* pointer = last.find("pointer");
    ASSERT_TRUE(pointer && pointer->isMap()) << vh::Json::encode(last);
    EXPECT_EQ(pointer->find("downs")->asNumber(), 3);
    EXPECT_EQ(pointer->find("ups")->asNumber(), 3);
    EXPECT_EQ(pointer->find("x")->asNumber(), 400);
    EXPECT_EQ(pointer->find("y")->asNumber(), 282);
}

TEST_F(StatusLine, AStatusFileThatCannotBeWrittenIsSaidAndTheGameRunsOn) {
    // SetUp never creates this folder, so the file cannot be opened, yet the exit status must
    // still be 0.
    ASSERT_EQ(run("", (dir / "no-such-folder" / "status.jsonl").string(), 30), 0);
    EXPECT_NE(text((dir / "stderr.txt").string()).find("cannot write the status file"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "data" / "Varnholt.json")) << "the run went on and saved";
}
