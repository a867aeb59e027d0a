#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace fs = std::filesystem;
using vh::StoreValue;

namespace {

constexpr std::int64_t DAY = 86400000;
// 2026-03-02T02:00:00Z, 10:00 at UTC+8.
constexpr std::int64_t T0 = 1772416800000;
// A first start plays the opening cinematic (464 frames) before the registration.
constexpr int CINEMATIC = 464;

// Headless starts of the game in one data folder of the test's own. The drawn registration
// has its name field at (400, 224) and its confirm button at (400, 315); the daily reward's
// button is at (400, 350).
struct ShellStart : ::testing::Test {
    fs::path dir;
    fs::path data;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("varnholt-shell-" + std::to_string(::getpid()) + "-" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        data = dir / "data";
    }

    int run(const std::string& args) {
        std::string cmd = "'" VARNHOLT_EXE "' --headless --data-dir '" + data.string() + "' " + args + " >'" +
                          (dir / "stdout.txt").string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
        return std::system(cmd.c_str());
    }
    int startAt(std::int64_t wallMs, int frames = 90, const fs::path& script = {}) {
        return run("--frames " + std::to_string(frames) + " --start-time " + std::to_string(wallMs) +
                   (script.empty() ? std::string() : " --input '" + script.string() + "'"));
    }
    // An input script of the test's own.
    fs::path input(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // The registration of a first start after the cinematic: tap the field, type, confirm.
    static std::string registration() {
        auto at = [](int f) { return std::to_string(CINEMATIC + f); };
        return at(60) + " press 400 224\n" + at(61) + " release 400 224\n" + at(62) + " text 骑士\n" + at(70) +
               " press 400 315\n" + at(71) + " release 400 315\n";
    }
    std::string stderrText() {
        std::ifstream in(dir / "stderr.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The store file, read as plain JSON.
    StoreValue store() {
        std::ifstream in(data / "Varnholt.json");
        std::stringstream s;
        s << in.rdbuf();
        auto parsed = vh::Json::decode(s.str());
        EXPECT_TRUE(parsed.value) << parsed.error;
        return parsed.value.value_or(StoreValue());
    }
    void writeStore(const StoreValue& v) { std::ofstream(data / "Varnholt.json") << vh::Json::encode(v); }
    StoreValue player() { return *store().find("userData"); }
};

}  // namespace

TEST_F(ShellStart, AFirstStartRegistersAndTheNextDayPaysTheDailyReward) {
    // The first start ends in the name registration: tap the field, type, confirm. The
    // daily reward follows; its button takes it.
    auto first = input("first.txt", registration() + std::to_string(CINEMATIC + 100) + " press 400 350\n" +
                                        std::to_string(CINEMATIC + 101) + " release 400 350\n");
    ASSERT_EQ(startAt(T0, CINEMATIC + 110, first), 0) << stderrText();
    // The records are written in the data folder, as plain JSON under the store's keys.
    StoreValue s = store();
    for (const char* key : {"userData", "settings", "missions"}) EXPECT_NE(s.find(key), nullptr) << key;
    StoreValue p = player();
    EXPECT_FALSE(p.find("firstPlay")->asBoolean(true));
    EXPECT_EQ(p.find("userName")->asText(), "骑士");
    EXPECT_EQ(p.find("_cash")->asNumber(), 666);
    EXPECT_FALSE(p.find("loginRewardPending")->asBoolean(true));
    EXPECT_EQ(p.find("_curPhysicalPower")->asNumber(), 5);
    const StoreValue missions = *s.find("missions");
    EXPECT_EQ(missions.find("version")->asNumber(), 1);
    EXPECT_EQ(missions.find("missions")->size(), 71u);
    EXPECT_EQ(missions.find("chosenMissions")->size(), 3u);
    EXPECT_EQ(missions.find("missions")->asList()[0].find("title")->asText(), "monsters_q1_g1_0");

    // A day later: the second day's reward, taken.
    auto take = input("take.txt", "40 press 400 350\n41 release 400 350\n");
    ASSERT_EQ(startAt(T0 + DAY, 50, take), 0) << stderrText();
    p = player();
    EXPECT_EQ(p.find("continueLoginDays")->asNumber(), 2);
    EXPECT_EQ(p.find("_cash")->asNumber(), 666 + 888);
    EXPECT_GE(p.find("preLoginTime")->asNumber(), T0 + DAY);
    EXPECT_LT(p.find("preLoginTime")->asNumber(), T0 + DAY + 5000);
    // The same mission slots came back from the store.
    EXPECT_EQ(*store().find("missions")->find("chosenMissions"), *missions.find("chosenMissions"));

    // Later that day: nothing more.
    ASSERT_EQ(startAt(T0 + DAY + 3600000, 50, take), 0) << stderrText();
    EXPECT_EQ(player().find("_cash")->asNumber(), 666 + 888);
    EXPECT_EQ(player().find("continueLoginDays")->asNumber(), 2);
}

TEST_F(ShellStart, ARewardLeftOpenAtTheCloseComesBackAndIsPaidOnce) {
    auto first = input("first.txt", registration());
    ASSERT_EQ(startAt(T0, CINEMATIC + 100, first), 0) << stderrText();
    StoreValue p = player();
    EXPECT_TRUE(p.find("loginRewardPending")->asBoolean());
    EXPECT_EQ(p.find("_cash")->asNumber(), 0);
    const double shown = p.find("preLoginTime")->asNumber();
    // Closed with the pop-up open; the next start the same day shows the same day again.
    auto take = input("take.txt", "40 press 400 350\n41 release 400 350\n");
    ASSERT_EQ(startAt(T0 + 3600000, 50, take), 0) << stderrText();
    p = player();
    EXPECT_EQ(p.find("preLoginTime")->asNumber(), shown);
    EXPECT_EQ(p.find("continueLoginDays")->asNumber(), 1);
    EXPECT_EQ(p.find("_cash")->asNumber(), 666);
    EXPECT_FALSE(p.find("loginRewardPending")->asBoolean(true));
    ASSERT_EQ(startAt(T0 + 7200000, 50, take), 0) << stderrText();
    EXPECT_EQ(player().find("_cash")->asNumber(), 666);
}

TEST_F(ShellStart, StartRunStartsARunAfterStartUp) {
    const fs::path trace = dir / "trace.jsonl";
    ASSERT_EQ(run("--frames 60 --start-run endless --trace '" + trace.string() + "'"), 0) << stderrText();
    EXPECT_NE(stderrText().find("starting a run in endless mode"), std::string::npos) << stderrText();
    // The run is set up and playing: its trace has state lines of mode "playing".
    std::ifstream lines(trace);
    int playing = 0;
    for (std::string line; std::getline(lines, line);) {
        auto v = vh::Json::decode(line);
        ASSERT_TRUE(v.value) << line;
        if (const StoreValue* mode = v.value->find("mode")) playing += mode->asText() == "playing";
    }
    EXPECT_GT(playing, 0);
    EXPECT_NE(run("--frames 3 --start-run sideways"), 0);
    EXPECT_NE(stderrText().find("--start-run"), std::string::npos) << stderrText();
}

TEST_F(ShellStart, HeartsComeBackWhileTheApplicationIsClosed) {
    // Left with 2 of 5 hearts, the period begun 1,500 seconds before this start.
    ASSERT_EQ(startAt(T0 - DAY, 5), 0) << stderrText();
    StoreValue s = store();
    StoreValue& p = *s.find("userData");
    p.set("firstPlay", false);
    p.set("firstFight", false);
    p.set("_curPhysicalPower", 2);
    p.set("physicalPowerStopped", false);
    p.set("endIncreasedTime", static_cast<double>(T0 - 1500 * 1000));
    writeStore(s);
    ASSERT_EQ(startAt(T0, 10), 0) << stderrText();
    StoreValue after = player();
    EXPECT_EQ(after.find("_curPhysicalPower")->asNumber(), 4);
    EXPECT_EQ(after.find("endIncreasedTime")->asNumber(), T0 - 300 * 1000);
    EXPECT_FALSE(after.find("physicalPowerStopped")->asBoolean());
}
