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

// Autoplayed headless runs of the whole game: the meter is stopped, the knight flies, falls,
// dies in the lava, the relive is declined and the next run starts, until the runs asked
// for have ended.
struct Autoplayed : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("varnholt-autoplay-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game in a data folder of its own; standard output goes to `name`.
    int run(const std::string& name, const std::string& args) {
        fs::create_directories(dir / (name + "-data"));
        const std::string cmd = "'" VARNHOLT_EXE "' --headless --data-dir '" + (dir / (name + "-data")).string() +
                                "' " + args + " >'" + (dir / name).string() + "' 2>'" +
                                (dir / (name + ".err")).string() + "'";
        return std::system(cmd.c_str());
    }
    std::string text(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<StoreValue> lines(const std::string& name) const {
        std::vector<StoreValue> out;
        std::istringstream in(text(name));
        for (std::string line; std::getline(in, line);) {
            auto decoded = vh::Json::decode(line);
            EXPECT_TRUE(decoded.value) << decoded.error << ": " << line;
            if (decoded.value) out.push_back(*decoded.value);
        }
        return out;
    }
};

TEST_F(Autoplayed, EndsAfterTheRunsAskedForWithOneLineEach) {
    ASSERT_EQ(run("out", "--autoplay --runs 2 --seed 5"), 0) << text("out.err");
    const std::vector<StoreValue> runs = lines("out");
    ASSERT_EQ(runs.size(), 2u) << text("out");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        for (const char* key : {"run", "distance", "gold", "kills", "floor", "frames"})
            ASSERT_TRUE(runs[i].find(key)) << key;
        EXPECT_EQ(runs[i].find("run")->asNumber(), static_cast<double>(i + 1));
        EXPECT_GT(runs[i].find("distance")->asNumber(), 0) << "the knight climbed";
        EXPECT_GE(runs[i].find("gold")->asNumber(), runs[i].find("distance")->asNumber());
        EXPECT_GT(runs[i].find("frames")->asNumber(), 100);
    }
    // The registry test decodes the sounds the asset list names; this one catches a sound that
    // the game's code names and plays (a dive's slash, a monster's hit) but the build lacks.
    EXPECT_EQ(text("out.err").find("sound: no sound"), std::string::npos) << text("out.err");
}

TEST_F(Autoplayed, TheSameSeedPlaysTheSameRuns) {
    ASSERT_EQ(run("a", "--autoplay --runs 1 --seed 11"), 0);
    ASSERT_EQ(run("b", "--autoplay --runs 1 --seed 11"), 0);
    EXPECT_EQ(text("a"), text("b"));
    EXPECT_FALSE(text("a").empty());
}

TEST_F(Autoplayed, RunsWithoutAutoplayAreRefused) {
    EXPECT_NE(run("refused", "--runs 2"), 0);
    EXPECT_NE(text("refused.err").find("--runs needs --autoplay"), std::string::npos);
}

}  // namespace
