/*
 * Checks a spawner that plays a given wave once, row by row, by counting the monsters made as
 * frames run. Events sent by the tests hold a wave during a cut scene or end it with the run,
 * after which the same spawner can take a new wave. One-shot spawners are followed through weak
 * references to see when they are released.
 */
#include "game/gameplay/spawning/IndependentSpawner.h"

#include <gtest/gtest.h>

#include "game/support/RunPartsFixture.h"

namespace varnholt::test {
namespace {

std::vector<SVO> wave(std::initializer_list<int> delays, const char* kind = "basicLv1") {
    std::vector<SVO> out;
    // Whole-number delays are used as they are, without a random draw, so the frame of each spawn
    // can be stated exactly.
    for (int d : delays) out.emplace_back(d, kind, SVO::CENTER);
    return out;
}

struct IndependentSpawnerTest : RunPartsFixture {
    int made() const { return FakeMonster::total(); }
    // The frames (counted from 1) in which a monster was made, over `n` frames.
    std::vector<int> spawnFrames(int n) {
        std::vector<int> out;
        for (int f = 1; f <= n; ++f) {
            const int before = made();
            frames(1);
            // A frame is listed once per monster, so two made together would show up as a repeated
            // number.
            for (int i = before; i < made(); ++i) out.push_back(f);
        }
        return out;
    }
};

TEST_F(IndependentSpawnerTest, OneMonsterAFrameAtItsDelay) {
    auto spawner = vh::make<IndependentSpawner>();
    spawner->spawnWave(wave({0, 0, 0, 5, 5}));
    // Delays count from the start of the wave, not from the row before. The two rows at 5 are both
    // due on frame 5, and one waits until frame 6.
    EXPECT_EQ(spawnFrames(8), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_FALSE(spawner->spawning());
    // The independent column: "auto" y away from the walls is 500.
    EXPECT_DOUBLE_EQ(FakeMonster::made().front()->y(), 500);
    EXPECT_EQ(SpawnedMonster::numDangerous, 0);
    spawner->destroy();
}

TEST_F(IndependentSpawnerTest, ACutSceneHoldsAWaveThatGoesOnAfterIt) {
    auto spawner = vh::make<IndependentSpawner>();
    spawner->spawnWave(wave({2, 6}));
    frames(3);
    EXPECT_EQ(made(), 1);
    send("enterFloorCutscene");
    frames(20);
    EXPECT_EQ(made(), 1);
    EXPECT_TRUE(spawner->waitingForCutscene());
    send("exitFloorCutscene");
    // Three frames were counted before the cut scene and none during it, so the row at 6 comes on
    // the third frame after it.
    EXPECT_EQ(spawnFrames(3), (std::vector<int>{3}));

    // A wave that has ended never spawns again, cut scene or not.
    send("enterFloorCutscene");
    send("exitFloorCutscene");
    frames(10);
    EXPECT_EQ(made(), 2);
    spawner->destroy();
}

TEST_F(IndependentSpawnerTest, TheEndOfTheRunEndsAWave) {
    auto spawner = vh::make<IndependentSpawner>();
    spawner->spawnWave(wave({1, 30}));
    frames(2);
    send("destroyAllCoreClips");
    frames(40);
    EXPECT_EQ(made(), 1);
    EXPECT_EQ(spawner->spawnDelay, 1000);
    // The reused spawner works again through a new wave.
    spawner->spawnWave(wave({1}));
    frames(1);
    EXPECT_EQ(made(), 2);
    spawner->destroy();
}

TEST_F(IndependentSpawnerTest, ASecondWaveReplacesTheFirst) {
    auto spawner = vh::make<IndependentSpawner>();
    spawner->spawnWave(wave({10}, "basicLv1"));
    frames(3);
    spawner->spawnWave(wave({10}, "basicLv2"));
    frames(20);
    ASSERT_EQ(made(), 1);
    EXPECT_EQ(FakeMonster::made().front()->kind, "basicLv2");
    spawner->destroy();
}

TEST_F(IndependentSpawnerTest, OneShotSpawnersEndWithTheirWaveOrTheRun) {
    // Weak references watch the spawners without keeping them alive.
    vh::WeakRef<IndependentSpawner> finished = IndependentSpawner::oneShot(wave({1}));
    vh::WeakRef<IndependentSpawner> cut = IndependentSpawner::oneShot(wave({1, 50}));
    ASSERT_FALSE(finished.expired());
    frames(2);
    EXPECT_TRUE(finished.expired());
    EXPECT_FALSE(cut.expired());
    send("destroyAllCoreClips");
    EXPECT_TRUE(cut.expired());
    EXPECT_EQ(made(), 2);
    // An empty wave makes no spawner, so callers must expect null.
    EXPECT_EQ(IndependentSpawner::oneShot({}), nullptr);
}

}  // namespace
}  // namespace varnholt::test
