#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace fs = std::filesystem;

namespace {

// A headless story run to its end, played through the drawn screens by taps at the middles of
// their buttons: the launch at frame 66, the knight left to the lava, the relive offer
// declined, the run-end missions (a perfect launch completes a mission), a spin of the
// lottery wheel and its close, and the debrief's button back to the preparation screen.
struct RunEndFlow : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("varnholt-runend-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
        std::ofstream(dir / "data" / "Varnholt.json")
            << R"({"userData": {"firstFight": false, "launch": 6, "oil": 6, "_cash": 3000}})";
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& input, const std::string& args) {
        std::ofstream(dir / "in.txt") << input;
        const std::string cmd = "'" VARNHOLT_EXE "' --headless --seed 3 --data-dir '" + (dir / "data").string() +
                                "' --input '" + (dir / "in.txt").string() + "' " + args + " >'" +
                                (dir / "stdout.txt").string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
        return std::system(cmd.c_str());
    }
    vh::StoreValue record() {
        std::ifstream in(dir / "data" / "Varnholt.json");
        std::stringstream text;
        text << in.rdbuf();
        auto decoded = vh::Json::decode(text.str());
        EXPECT_TRUE(decoded.value) << decoded.error;
        const vh::StoreValue* user = decoded.value ? decoded.value->find("userData") : nullptr;
        return user ? *user : vh::StoreValue();
    }
    static std::string tap(int frame, int x, int y) {
        return std::to_string(frame) + " press " + std::to_string(x) + " " + std::to_string(y) + "\n" +
               std::to_string(frame + 1) + " release " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
};

TEST_F(RunEndFlow, DeclinedReliveMissionsWheelAndDebriefBackToPreparation) {
    const std::string input = tap(66, 400, 300)     // launch
                              + tap(900, 295, 336)  // relive offer: decline
                              + tap(1000, 400, 378) // run-end missions: continue
                              + tap(1100, 585, 250) // wheel: spin
                              + tap(1600, 585, 366) // wheel: close
                              + tap(1700, 400, 392);  // debrief: to the preparation screen
    ASSERT_EQ(run(input, "--start-run story --frames 1760 --screenshot-every 880 --out '" + (dir / "shots").string() + "'"), 0);
    const vh::StoreValue user = record();
    const vh::StoreValue* cash = user.find("_cash");
    ASSERT_NE(cash, nullptr);
    // The reward of the 500 m run, as the wheel left it, was credited once and stored; no
    // relive was paid.
    EXPECT_GT(cash->asNumber(), 3000);
    EXPECT_LE(cash->asNumber(), 3000 + 6 * 500);
    const vh::StoreValue* hearts = user.find("_curPhysicalPower");
    ASSERT_NE(hearts, nullptr);
    EXPECT_EQ(hearts->asNumber(), 4) << "the declined relive spent a heart";
    EXPECT_TRUE(fs::exists(dir / "shots" / "frame-001760.png"));
    std::ifstream err(dir / "stderr.txt");
    std::stringstream text;
    text << err.rdbuf();
    EXPECT_EQ(text.str().find("not built yet"), std::string::npos) << text.str();
}

}  // namespace
