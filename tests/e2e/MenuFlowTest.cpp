#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/archive/ImageCodec.h"
#include "platform/archive/PackageFiles.h"
#include "platform/store/Json.h"

namespace fs = std::filesystem;

namespace {

constexpr long long DAY_MS = 86400000;
constexpr long long START_MS = 1767225600000;  // the headless default, 2026-01-01 UTC
// A first start plays the opening cinematic (464 frames) before the registration.
constexpr int CINEMATIC = 464;

// The menus played through the executable, as a player taps them: each run reads an input
// script, keeps its records in one data folder across runs, and is checked by those records
// and by its screenshots. Tap points are the middles of the drawn buttons.
struct MenuFlow : ::testing::Test {
    fs::path dir, data;

    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("varnholt-menus-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        data = dir / "data";
        fs::create_directories(data);
    }

    // Runs `frames` frames with the taps and texts of `script`; screenshots of the listed
    // frames go to dir/<shots>.
    int play(const std::string& name, const std::string& script, int frames, long long startMs = START_MS,
             const std::string& shotsEvery = "") {
        const fs::path input = dir / (name + ".txt");
        std::ofstream(input) << script;
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" VARNHOLT_EXE "' --headless --frames " +
                          std::to_string(frames) + " --start-time " + std::to_string(startMs) + " --data-dir '" +
                          data.string() + "' --input '" + input.string() + "'";
        if (!shotsEvery.empty()) cmd += " --screenshot-every " + shotsEvery + " --out '" + (dir / name).string() + "'";
        cmd += " >'" + (dir / (name + ".out")).string() + "' 2>&1";
        return std::system(cmd.c_str());
    }

    // A first start: the cinematic, the registration of `name` and the daily reward taken.
    int firstStart(const std::string& name);

    static std::string tap(int frame, int x, int y) {
        return std::to_string(frame) + " press " + std::to_string(x) + " " + std::to_string(y) + "\n" +
               std::to_string(frame + 1) + " release " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }

    // The stored record under `key` of the store file.
    vh::StoreValue record(const std::string& key) {
        std::ifstream in(data / "Varnholt.json");
        std::stringstream s;
        s << in.rdbuf();
        auto decoded = vh::Json::decode(s.str(), vh::JsonFlavour::Store);
        EXPECT_TRUE(decoded.value) << decoded.error;
        if (!decoded.value) return {};
        const vh::StoreValue* v = decoded.value->find(key);
        return v ? *v : vh::StoreValue();
    }
    double number(const std::string& key, const std::string& field) {
        const vh::StoreValue r = record(key);
        const vh::StoreValue* v = r.find(field);
        return v && v->isNumber() ? v->asNumber() : -1;
    }
    bool flag(const std::string& key, const std::string& field) {
        const vh::StoreValue r = record(key);
        const vh::StoreValue* v = r.find(field);
        return v && v->isBoolean() && v->asBoolean();
    }
    std::string text(const std::string& key, const std::string& field) {
        const vh::StoreValue r = record(key);
        const vh::StoreValue* v = r.find(field);
        return v && v->isText() ? v->asText() : "";
    }
    std::uint32_t pixel(const std::string& shots, int frame, int x, int y) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", frame);
        auto bytes = vh::PackageFiles::readFile(dir / shots / name);
        EXPECT_TRUE(bytes.ok()) << shots << "/" << name;
        if (!bytes.ok()) return 0;
        auto img = vh::ImageCodec::decodePng(bytes.value());
        EXPECT_TRUE(img.ok());
        return img.ok() ? img.value().at(x, y) : 0;
    }
};

// Title buttons, the reward button, the registration's confirm.
constexpr int START_X = 400, START_Y = 282, SETTINGS_X = 185, ACHIEVEMENTS_X = 325, HELP_X = 475, ABOUT_X = 615,
              ROW_Y = 423, REWARD_X = 400, REWARD_Y = 352, CONFIRM_X = 400, CONFIRM_Y = 315;

int MenuFlow::firstStart(const std::string& name) {
    return play("first", std::to_string(CINEMATIC + 60) + " text " + name + "\n" + tap(CINEMATIC + 70, CONFIRM_X, CONFIRM_Y) +
                             tap(CINEMATIC + 110, REWARD_X, REWARD_Y),
                CINEMATIC + 130);
}

}  // namespace

TEST_F(MenuFlow, FirstStartRegistersAChineseNameAndTheRewardComesTwoDaysRunning) {
    ASSERT_EQ(firstStart("银色骑士"), 0);
    EXPECT_EQ(text("userData", "userName"), "银色骑士");
    EXPECT_FALSE(flag("userData", "firstPlay"));
    EXPECT_EQ(number("userData", "_cash"), 666);

    ASSERT_EQ(play("sameDay", "", 60, START_MS + 3600000), 0);
    EXPECT_EQ(number("userData", "_cash"), 666) << "once a day";

    ASSERT_EQ(play("nextDay", tap(40, REWARD_X, REWARD_Y), 60, START_MS + DAY_MS), 0);
    EXPECT_EQ(number("userData", "_cash"), 666 + 888);
    EXPECT_EQ(number("userData", "continueLoginDays"), 2);
}

TEST_F(MenuFlow, TitleToPreparationAndBackSettingsKeptAchievementsHelpAbout) {
    ASSERT_EQ(firstStart("骑士"), 0);
    std::string s;
    s += tap(20, START_X, START_Y);      // to the preparation screen
    s += tap(40, 342, 98);               // the missions tab
    s += tap(60, 64, 32);                // home
    s += tap(80, SETTINGS_X, ROW_Y);     // settings: flip both, close
    s += tap(100, 400, 138);
    s += tap(110, 400, 210);
    s += tap(130, 400, 371);
    s += tap(150, ACHIEVEMENTS_X, ROW_Y);
    s += tap(170, 400, 396);
    s += tap(190, HELP_X, ROW_Y);
    s += tap(210, 610, 384);
    s += tap(230, 610, 384);
    s += tap(250, 610, 384);             // the close button at step 3
    s += tap(270, ABOUT_X, ROW_Y);
    s += tap(290, 100, 100);             // a tap anywhere closes the sheet
    ASSERT_EQ(play("tour", s, 300, START_MS + 3600000, "10"), 0);
    EXPECT_FALSE(flag("settings", "music"));
    EXPECT_FALSE(flag("settings", "sfx"));
    // Preparation at frame 30, the missions tab selected at 50; the title back at 70.
    EXPECT_NE(pixel("tour", 30, 400, 300), pixel("tour", 70, 400, 300));
    EXPECT_EQ(pixel("tour", 70, 400, 300), pixel("tour", 300, 400, 300)) << "every overlay closed again";

    // Reopened, the settings show both switches off, and switching the music on again is kept.
    ASSERT_EQ(play("reopen", tap(20, SETTINGS_X, ROW_Y) + tap(50, 400, 210), 60, START_MS + 7200000, "10"), 0);
    EXPECT_TRUE(flag("settings", "sfx"));
    EXPECT_FALSE(flag("settings", "music"));
    EXPECT_NE(pixel("reopen", 40, 520, 210), pixel("reopen", 60, 520, 210)) << "the music switch flipped on screen";
    EXPECT_EQ(pixel("reopen", 60, 472, 138), pixel("reopen", 40, 472, 138)) << "the effects switch stays off";
}

TEST_F(MenuFlow, NoHeartsDialogShopBuyAndThenARun) {
    ASSERT_EQ(firstStart("骑士"), 0);
    // Gold for one heart and no hearts left, as after five lost runs.
    {
        std::ifstream in(data / "Varnholt.json");
        std::stringstream s;
        s << in.rdbuf();
        auto decoded = vh::Json::decode(s.str(), vh::JsonFlavour::Store);
        ASSERT_TRUE(decoded.value);
        vh::StoreValue store = *decoded.value;
        vh::StoreValue* user = store.find("userData");
        ASSERT_TRUE(user);
        user->set("_cash", vh::StoreValue(6000));
        user->set("_curPhysicalPower", vh::StoreValue(0));
        std::ofstream(data / "Varnholt.json") << vh::Json::encode(store, vh::JsonFlavour::Store);
    }
    std::string s;
    s += tap(20, START_X, START_Y);
    s += tap(40, 668, 428);   // start: the dialog
    s += tap(60, 490, 305);   // confirm: the shop
    s += tap(80, 290, 292);   // one heart
    s += tap(100, 400, 372);  // back
    s += tap(120, 668, 428);  // start again: the run
    ASSERT_EQ(play("shop", s, 180, START_MS + 3600000, "10"), 0);
    EXPECT_EQ(number("userData", "_cash"), 1000);
    EXPECT_EQ(number("userData", "_curPhysicalPower"), 1);
    EXPECT_NE(pixel("shop", 110, 668, 428), pixel("shop", 180, 668, 428)) << "the preparation screen gave way to the run";
}
