#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/gameplay/levels/Level.h"
#include "game/gameplay/levels/Level1.h"
#include "game/gameplay/spawning/TimelineSpawner.h"
#include "game/support/RunSessionFixture.h"

namespace varnholt::test {
namespace {

// The game's own levels played by the run's real timeline spawners.
struct LevelPlay : RunSessionFixture {
    void SetUp() override {
        RunSessionFixture::SetUp();
        GameplayMain::levels = {[] { return Level::makeLevel(Level::STORY); },
                                [] { return Level::makeLevel(Level::ENDLESS); }};
    }
    void startMainGameplay() {
        main->newSession();
        send("beginMainGameplay");
        ASSERT_TRUE(GameplayMain::spawner && GameplayMain::spawner2);
        ASSERT_TRUE(GameplayMain::spawner2->started() && GameplayMain::spawner->started());
    }
    // The index of the entry of its list that holds the bulk the spawner has taken up.
    static int entryOf(const TimelineSpawner& s) {
        const StepList& list = *s.spawns;
        for (std::size_t e = 0; e < list.size(); ++e)
            for (const Bulk& bulk : list[e].arr)
                if (&bulk == s.currentBulkToSpawn) return static_cast<int>(e);
        return -1;
    }
    // The entries of `draws` successive fresh bulks of each spawner at a distance.
    struct Draws {
        std::vector<int> waves, filler;
    };
    Draws drawsAt(double distance, int draws) {
        GameplayMain::monitor()->currentTime = distance;
        Draws out;
        for (int i = 0; i < draws; ++i) {
            GameplayMain::spawner2->resetSpawning();
            GameplayMain::spawner->resetSpawning();
            out.waves.push_back(entryOf(*GameplayMain::spawner2));
            out.filler.push_back(entryOf(*GameplayMain::spawner));
        }
        return out;
    }
};

TEST_F(LevelPlay, StoryDrawsFollowTheKnightUpTheTower) {
    startMainGameplay();
    ASSERT_EQ(GameplayMain::spawner2->spawns, GameplayMain::currentLevel->steps[0]);
    ASSERT_EQ(GameplayMain::spawner->spawns, GameplayMain::currentLevel->stepsThreatening[0]);

    // At the foot of the tower every draw is entry 0 of both lists.
    for (double d : {0.0, 30.0, 59.0}) {
        SCOPED_TRACE(d);
        const Draws draws = drawsAt(d, 6);
        EXPECT_EQ(draws.waves, std::vector<int>(6, 0));
        EXPECT_EQ(draws.filler, std::vector<int>(6, 0));
    }
    // At 3,000 m successive bulks alternate between entries 9 and 10 of either list.
    const Draws at3000 = drawsAt(3000, 8);
    for (std::size_t i = 1; i < at3000.waves.size(); ++i) {
        EXPECT_NE(at3000.waves[i], at3000.waves[i - 1]);
        EXPECT_NE(at3000.filler[i], at3000.filler[i - 1]);
    }
    EXPECT_EQ(std::set<int>(at3000.waves.begin(), at3000.waves.end()), (std::set<int>{9, 10}));
    EXPECT_EQ(std::set<int>(at3000.filler.begin(), at3000.filler.end()), (std::set<int>{9, 10}));

    // All the way up, each draw is within one entry of the one whose stretch holds the knight,
    // and the top entry past the tower never comes while he is inside it. The aim's weighted
    // draw can land in the rounding gap after its last candidate and then gives ticket 0, that
    // is entry 0, in a small share of draws; no other draw leaves the band.
    std::vector<int> stretchStart = {0};
    for (std::int32_t span : Level1::spawnSpanArray) stretchStart.push_back(stretchStart.back() + span);
    const auto entryAt = [&](double d) {
        std::size_t e = 0;
        while (e + 1 < Level1::spawnSpanArray.size() && stretchStart[e + 1] <= d) ++e;
        return static_cast<int>(e);
    };
    int drawn = 0, outside = 0;
    for (double d = 100; d <= 25000; d += 350) {
        SCOPED_TRACE(d);
        const Draws draws = drawsAt(d, 4);
        for (const std::vector<int>* list : {&draws.waves, &draws.filler})
            for (int e : *list) {
                ASSERT_TRUE(e >= 0 && e < 30);
                ++drawn;
                if (std::abs(e - entryAt(d)) > 1) {
                    EXPECT_EQ(e, 0);
                    ++outside;
                }
            }
    }
    EXPECT_LE(outside * 100, drawn);
    // Just past the top the wave spawner reaches entry 30.
    const Draws past = drawsAt(25040, 40);
    const std::set<int> top(past.waves.begin(), past.waves.end());
    EXPECT_EQ(top.count(30), 1u);
    for (int e : top) EXPECT_TRUE(e == 0 || e >= 28) << e;
}

TEST_F(LevelPlay, StoryRunSpawnsTheFootOfTheTower) {
    startMainGameplay();
    frames(200);
    const std::vector<std::string> made = kinds();
    ASSERT_FALSE(made.empty());
    std::set<std::string> seen(made.begin(), made.end());
    EXPECT_EQ(seen, (std::set<std::string>{"basicLv1", "spikeBallLv1"}));
}

TEST_F(LevelPlay, EndlessDrawsItsOneEntryAtAnyHeight) {
    Global::infiniteMode = true;
    startMainGameplay();
    for (double d : {0.0, 5000.0, 90000.0}) {
        SCOPED_TRACE(d);
        const Draws draws = drawsAt(d, 5);
        EXPECT_EQ(draws.waves, std::vector<int>(5, 0));
        EXPECT_EQ(draws.filler, std::vector<int>(5, 0));
    }
    frames(400);
    for (const std::string& kind : kinds()) EXPECT_EQ(kind.substr(kind.size() - 3), "LvX") << kind;
    EXPECT_FALSE(kinds().empty());
}

}  // namespace
}  // namespace varnholt::test
