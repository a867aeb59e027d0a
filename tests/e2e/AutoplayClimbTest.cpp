#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace fs = std::filesystem;

namespace {

// The game playing itself from the command line: a story run autoplayed for 10,000 frames,
// read back from its trace (a state line every 10 frames). The waves of the first floors are
// the jumping and flying monsters; the knight climbs among them toward the first floor mark.
TEST(AutoplayClimb, AStoryRunClimbsThroughWavesOfJumpingAndFlyingMonsters) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("varnholt-climb-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path trace = dir / "trace.jsonl";
    const std::string cmd = "'" VARNHOLT_EXE "' --headless --seed 3 --frames 10000 --start-run story --autoplay "
                            "--data-dir '" + (dir / "data").string() + "' --trace '" + trace.string() +
                            "' --trace-every 10 >/dev/null 2>'" + (dir / "stderr.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    std::set<std::string> kinds;
    int mostAlive = 0, states = 0;
    double farthest = 0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto decoded = vh::Json::decode(line);
        ASSERT_TRUE(decoded.value) << decoded.error << ": " << line;
        const vh::StoreValue* monsters = decoded.value->find("monsters");
        if (!monsters) continue;  // an event line
        ++states;
        farthest = std::max(farthest, decoded.value->find("distance")->asNumber());
        int alive = 0;
        for (const auto& [kind, count] : monsters->asMap()) {
            kinds.insert(kind);
            if (kind.rfind("enemy.", 0) == 0) alive += static_cast<int>(count.asNumber());
        }
        mostAlive = std::max(mostAlive, alive);
    }
    EXPECT_GT(states, 900);
    EXPECT_TRUE(kinds.count("enemy.basicLv1")) << "jumpers in the waves";
    EXPECT_TRUE(kinds.count("enemy.flyingLv1")) << "flyers in the waves";
    EXPECT_GE(mostAlive, 3);
    EXPECT_GT(farthest, 250) << "the climb toward the first floor mark at 501 m";
    fs::remove_all(dir);
}

}  // namespace
