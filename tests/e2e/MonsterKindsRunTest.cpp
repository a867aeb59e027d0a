#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/gameplay/levels/Level.h"
#include "game/management/StatsTable.h"
#include "platform/store/Json.h"
#include "platform/store/StoreValue.h"

namespace fs = std::filesystem;

namespace {

// Every kind of monster that the story tower's spawn data names, met in autoplayed story runs
// that climb through all eleven floors: the player's gold buys every relive offer, and the
// floors' bosses count as beaten, so a run goes on up the tower. The kinds met are read from
// the runs' traces (live monsters by asset class, shots in flight by asset class).
//
// One run meets most kinds; the rarest come only from one alternative of one stretch of a low
// floor, which a fast climb may pass before its bulk comes. So three runs play side by side, two
// fast climbs (the best rocket, oil and speed) and a slow one (a plain knight), and the kinds
// met add up; a second round of other seeds plays if a kind is still missing.
// A fast climb passes the top of the tower in about 18,000 frames; a slow one is kept to the
// lower floors.
constexpr int FAST_FRAMES = 20000, SLOW_FRAMES = 12000, TRACE_EVERY = 3, ROUNDS = 2;
const char* const FAST = R"("launch": 6, "oil": 6, "speed": 6, "luck": 6, "damage": 8, "armor": 6, "glyph": 6)";
const char* const SLOW = R"("launch": 3)";

struct Met {
    std::set<std::string> monsters, shots;
    int mostDoors = 0;
};

// The kinds that the story tower's two step lists name for its eleven floors, as asset
// classes. The lists are laid out in metres; an entry past the top of the tower (the wave
// list's last) belongs to no floor.
std::set<std::string> namedKinds() {
    std::set<std::string> kinds;
    vh::Ref<varnholt::Level> level = varnholt::Level::makeLevel(varnholt::Level::STORY);
    for (const auto& steps : {level->steps, level->stepsThreatening}) {
        if (steps.empty()) continue;
        std::int64_t from = 0;
        for (const varnholt::StepEntry& entry : *steps.front()) {
            const bool onAFloor = from < level->totalTime;
            from += entry.chances;
            if (!onAFloor) continue;
            for (const varnholt::Bulk& bulk : entry.arr)
                for (const varnholt::SVO& row : bulk)
                    for (const std::string& name : row.classToSpawn.names) kinds.insert("enemy." + name);
        }
    }
    level->destroy();
    return kinds;
}

struct Run {
    int seed;
    const char* upgrades;
    int frames;
};

// Plays the runs side by side (each program on its own), then reads their traces.
void playAll(const std::vector<Run>& runs, Met& met) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("varnholt-kinds-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string all;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const fs::path run = dir / std::to_string(i);
        fs::create_directories(run / "data");
        std::ofstream(run / "data" / "Varnholt.json")
            << R"({"userData": {"_cash": 100000000, "firstFight": false, "firstPlay": false, "lastKilledBoss": 11, )"
            << runs[i].upgrades << "}}";
        all += "('" VARNHOLT_EXE "' --headless --seed " + std::to_string(runs[i].seed) + " --frames " +
               std::to_string(runs[i].frames) + " --start-run story --autoplay --buy-relives --data-dir '" +
               (run / "data").string() + "' --trace '" + (run / "trace.jsonl").string() + "' --trace-every " +
               std::to_string(TRACE_EVERY) + " >/dev/null 2>'" + (run / "stderr.txt").string() + "'; echo $? >'" +
               (run / "status").string() + "') & ";
    }
    all += "wait";
    ASSERT_EQ(std::system(all.c_str()), 0);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const fs::path run = dir / std::to_string(i);
        std::ifstream status(run / "status");
        int code = -1;
        status >> code;
        ASSERT_EQ(code, 0) << "seed " << runs[i].seed;
        std::ifstream in(run / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto decoded = vh::Json::decode(line);
            ASSERT_TRUE(decoded.value) << decoded.error << ": " << line;
            const vh::StoreValue* monsters = decoded.value->find("monsters");
            if (!monsters) continue;  // an event line
            for (const auto& [kind, count] : monsters->asMap()) met.monsters.insert(kind);
            for (const auto& [kind, count] : decoded.value->find("shots")->asMap()) met.shots.insert(kind);
            met.mostDoors = std::max(met.mostDoors, static_cast<int>(decoded.value->find("numDoors")->asNumber()));
        }
    }
    fs::remove_all(dir);
}

std::string listed(const std::set<std::string>& names) {
    std::ostringstream out;
    for (const std::string& n : names) out << " " << n;
    return out.str();
}

TEST(MonsterKindsRun, AutoplayedStoryRunsMeetEveryKindTheFloorsSpawnAndTheirShots) {
    const std::set<std::string> named = namedKinds();
    ASSERT_GT(named.size(), 20u);
    // The shots those kinds fire, by their stat records.
    std::set<std::string> namedShots;
    for (const std::string& kind : named)
        if (const auto* record = varnholt::StatsTable::recordForClass(kind))
            if (auto shot = record->text("assetToShoot")) namedShots.insert("enemy." + std::string(*shot));
    ASSERT_FALSE(namedShots.empty());

    Met met;
    std::set<std::string> missing = named, missingShots = namedShots;
    int runs = 0;
    for (int round = 0; round < ROUNDS && (!missing.empty() || !missingShots.empty()); ++round) {
        const int seed = 3 + 2 * round;
        playAll({{seed, FAST, FAST_FRAMES}, {seed, SLOW, SLOW_FRAMES}, {seed + 1, FAST, FAST_FRAMES}}, met);
        runs += 3;
        for (const std::string& k : met.monsters) missing.erase(k);
        for (const std::string& k : met.shots) missingShots.erase(k);
    }
    EXPECT_TRUE(missing.empty()) << "kinds the floors name but no run met:" << listed(missing);
    EXPECT_TRUE(missingShots.empty()) << "shots no run met:" << listed(missingShots);
    EXPECT_GE(met.mostDoors, 10) << "a run reaches the eleventh floor";

    // Nothing else comes: every monster met is a kind of the floors, a floor boss (a horn calls
    // one in) or the treasure carrier of the bonus timers; every shot is one of theirs.
    for (const std::string& kind : met.monsters) {
        if (kind.rfind("enemy.", 0) != 0) continue;  // the pickups
        const bool boss = kind.rfind("enemy.Boss", 0) == 0;
        EXPECT_TRUE(named.count(kind) || boss || kind == "enemy.goodies_filled") << kind;
    }
    for (const std::string& shot : met.shots) EXPECT_TRUE(namedShots.count(shot)) << shot;
    std::cout << "[ kinds ] " << met.monsters.size() << " kinds and " << met.shots.size() << " shots met in " << runs
              << " runs\n";
}

}  // namespace
