#include <gtest/gtest.h>

#include <cstdint>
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

// The screens of a run played through the executable: the boss-killed cards of a run's end
// and the pause screen's three ways out. The record starts with the first-fight help seen
// (it would pause the first run for its steps) and the upgrades at their tops, so that the
// autoplayed knight climbs past the first floors' bosses.
constexpr const char* STRONG = R"({"userData": {"firstFight": false, "launch": 6, "oil": 6, "damage": 7, "speed": 6,
    "luck": 6, "armor": 6, "glyph": 6, "shield": 6, "potion": 6}})";
// The pause screen's buttons (middles) and the in-run pause button.
constexpr int PAUSE_X = 757, PAUSE_Y = 36, RESTART_X = 260, CONTINUE_X = 400, HOME_X = 540, BUTTONS_Y = 385;

struct RunScreensFlow : ::testing::Test {
    fs::path dir;
    std::vector<StoreValue> states, events;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / ("varnholt-screens-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game with `args` and the input `script`; reads its trace back.
    int run(const std::string& record, const std::string& script, const std::string& args) {
        std::ofstream(dir / "data" / "Varnholt.json") << record;
        std::ofstream(dir / "in.txt") << script;
        const std::string cmd = "'" VARNHOLT_EXE "' --headless --start-run story --data-dir '" + (dir / "data").string() +
                                "' --input '" + (dir / "in.txt").string() + "' --trace '" + (dir / "trace.jsonl").string() +
                                "' " + args + " >'" + (dir / "stdout.txt").string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto decoded = vh::Json::decode(line);
            EXPECT_TRUE(decoded.value) << decoded.error << ": " << line;
            if (decoded.value) (decoded.value->find("event") ? events : states).push_back(*decoded.value);
        }
        return status;
    }
    StoreValue record() {
        std::ifstream in(dir / "data" / "Varnholt.json");
        std::stringstream text;
        text << in.rdbuf();
        auto decoded = vh::Json::decode(text.str());
        EXPECT_TRUE(decoded.value) << decoded.error;
        const StoreValue* user = decoded.value ? decoded.value->find("userData") : nullptr;
        return user ? *user : StoreValue();
    }
    static double number(const StoreValue& v, const std::string& key) {
        const StoreValue* f = v.find(key);
        return f && f->isNumber() ? f->asNumber() : -1;
    }
    // The frames at which the bus sent `name`, in order.
    std::vector<std::int64_t> sent(const std::string& name) const {
        std::vector<std::int64_t> out;
        for (const StoreValue& e : events)
            if (e.find("event")->asText() == name) out.push_back(static_cast<std::int64_t>(number(e, "frame")));
        return out;
    }
    static std::string tap(int frame, int x, int y) {
        return std::to_string(frame) + " press " + std::to_string(x) + " " + std::to_string(y) + "\n" +
               std::to_string(frame + 1) + " release " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    // A tap within one frame: the autoplay, which holds the pointer while it steers, moves it
    // only after the frame's input.
    static std::string quickTap(int frame, int x, int y) {
        return std::to_string(frame) + " press " + std::to_string(x) + " " + std::to_string(y) + "\n" +
               std::to_string(frame) + " release " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
};

// Seed 30 climbs past the bosses of floors 1 and 2 in its first run. At the run's end the
// chain shows their cards in floor order on one card, each continued (by the autoplay's taps
// on its button) only once it takes clicks; the features of both are stored.
TEST_F(RunScreensFlow, BossesKilledInARunShowTheirCardsInOrderAndKeepTheirFeatures) {
    ASSERT_EQ(run(STRONG, "", "--seed 30 --autoplay --runs 1 --trace-every 1"), 0);
    const StoreValue user = record();
    const int killed = static_cast<int>(number(user, "lastKilledBoss"));
    ASSERT_GE(killed, 2) << "the run no longer beats two bosses: the flow needs another seed";

    std::vector<int> cards;
    std::vector<int> framesShown;
    for (const StoreValue& s : states) {
        const int card = static_cast<int>(number(s, "card"));
        if (card <= 0) continue;
        if (cards.empty() || cards.back() != card) {
            cards.push_back(card);
            framesShown.push_back(0);
        }
        ++framesShown.back();
    }
    std::vector<int> expected;
    for (int k = 1; k <= killed; ++k) expected.push_back(k);
    EXPECT_EQ(cards, expected);
    for (int shown : framesShown) EXPECT_GT(shown, 20) << "continued before the card took clicks";
    EXPECT_EQ(sent("goOnPrincesses").size(), static_cast<std::size_t>(killed)) << "one continue per card";

    EXPECT_EQ(number(user, "bossFeaturesGranted"), killed);
    const StoreValue* spawns = user.find("bonusSpawns");
    ASSERT_NE(spawns, nullptr);
    ASSERT_GE(spawns->size(), 2u);
    EXPECT_EQ(spawns->asList()[0].find("id")->asText(), "gold");
    EXPECT_EQ(spawns->asList()[1].find("id")->asText(), "bombs");
    EXPECT_GE(number(user, "bomb"), 1);
}

// Pause, continue; pause, restart (no heart needed or spent); pause, home: the run ends
// without its end-of-run chain and the record keeps its hearts.
TEST_F(RunScreensFlow, PauseContinuesRestartsAndGoesHome) {
    const std::string script = tap(66, 400, 300)                 // launch
                               + tap(200, PAUSE_X, PAUSE_Y)       // pause
                               + tap(230, CONTINUE_X, BUTTONS_Y)  // continue
                               + tap(300, PAUSE_X, PAUSE_Y)       // pause
                               + tap(330, RESTART_X, BUTTONS_Y)   // restart
                               + tap(400, 400, 300)               // launch the new run
                               + tap(500, PAUSE_X, PAUSE_Y)       // pause it
                               + tap(530, HOME_X, BUTTONS_Y);     // home
    ASSERT_EQ(run(R"({"userData": {"firstFight": false, "launch": 6, "oil": 6}})", script, "--seed 3 --frames 560"), 0);
    const auto pauses = sent("pauseGame");
    const auto resumes = sent("resumeGame");
    const auto starts = sent("initializeGameplay");
    ASSERT_EQ(pauses.size(), 3u);
    EXPECT_EQ(pauses[0], 201);
    EXPECT_EQ(pauses[1], 301);
    EXPECT_EQ(pauses[2], 501);
    ASSERT_EQ(resumes.size(), 1u) << "only the continue resumes";
    EXPECT_EQ(resumes[0], 231);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1], 331) << "the restart begins a new run at once";
    // The continued run played on between its pause and the restart.
    double before = -1, after = -1;
    for (const StoreValue& s : states) {
        const double f = number(s, "frame");
        if (f == 220) before = number(s, "distance");
        if (f == 290) after = number(s, "distance");
    }
    EXPECT_GT(after, before);
    EXPECT_TRUE(sent("dieBegin").empty()) << "no death: the knight left by the pause screen";
    EXPECT_EQ(sent("destroyAllCoreClips").size(), 2u) << "the restart and the way home clear the run";
    EXPECT_EQ(number(record(), "_curPhysicalPower"), 5) << "neither a restart nor going home costs a heart";
}

// A boss killed, then the run left from the pause screen by its home button: the boss stays
// beaten and its features are stored, although the run's end never showed its card. A first
// play of the seed finds when the climb goes on after the first boss; the second play, the
// same up to there, pauses a moment later and goes home.
TEST_F(RunScreensFlow, ABossKilledThenHomeKeepsItsFeatures) {
    ASSERT_EQ(run(STRONG, "", "--seed 30 --autoplay --runs 1"), 0);
    const auto resumed = sent("spawnSpecialFinish");
    const auto deaths = sent("dieBegin");
    ASSERT_FALSE(resumed.empty()) << "the run no longer beats the first boss: the flow needs another seed";
    const int pauseAt = static_cast<int>(resumed[0]) + 30;
    ASSERT_TRUE(deaths.empty() || deaths[0] > pauseAt + 30) << "the knight dies too soon after the first boss";

    states.clear();
    events.clear();
    ASSERT_EQ(run(STRONG, quickTap(pauseAt, PAUSE_X, PAUSE_Y) + quickTap(pauseAt + 30, HOME_X, BUTTONS_Y),
                  "--seed 30 --autoplay --frames " + std::to_string(pauseAt + 50)),
              0);
    ASSERT_EQ(sent("pauseGame").size(), 1u);
    EXPECT_EQ(sent("pauseGame")[0], pauseAt);
    EXPECT_EQ(sent("destroyAllCoreClips"), std::vector<std::int64_t>{pauseAt + 30}) << "home clears the run";
    EXPECT_TRUE(sent("goOnPrincesses").empty()) << "no card";
    const StoreValue user = record();
    EXPECT_EQ(number(user, "lastKilledBoss"), 1);
    EXPECT_EQ(number(user, "bossFeaturesGranted"), 1);
    const StoreValue* spawns = user.find("bonusSpawns");
    ASSERT_NE(spawns, nullptr);
    ASSERT_EQ(spawns->size(), 1u);
    EXPECT_EQ(spawns->asList()[0].find("id")->asText(), "gold");
    EXPECT_EQ(number(user, "_curPhysicalPower"), 5);
}

}  // namespace
