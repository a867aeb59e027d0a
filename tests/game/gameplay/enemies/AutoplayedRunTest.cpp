/*
 * Plays a whole session with the autoplay policy and real waves, then checks that no clip and no
 * cached object outlives it. The test connects the monsters and sets the maker of the knight,
 * launches after 25 frames, steps policy and stage together, and clears the run before it compares
 * the clip count with the one taken at the start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/gameplay/Autoplay.h"
#include "game/gameplay/RunFixture.h"
#include "game/gameplay/enemies/BasicNinjaEnemy.h"
#include "game/gameplay/enemies/MonsterLinks.h"
#include "game/obj/ExplosionQuenzelX.h"
#include "game/display/visualHelper/ExplosionVisX.h"
#include "game/visual/LevelSprite.h"

namespace varnholt::test {
namespace {

// A story run on the real tower, played by the autoplay policy with the real monster waves:
// a soak of the monsters' whole life (spawn, hover, strikes, deaths, drops, parking) that the
// sanitizer builds run. Each repetition (--gtest_repeat) plays another seed.
struct AutoplayedRunTest : RunFixture {
    static constexpr int FRAMES = 2500;
    // Static, because each test run gets a new fixture object; the seeds go 1000, 1001 and so on
    // within one process.
    static inline int repetition = 0;

    void TearDown() override {
        MonsterLinks::reset();
        // The maker captures the fixture, so it must be gone before the fixture is.
        GameplayMain::knightMaker = nullptr;
        RunFixture::TearDown();
    }
};

int liveMonsters() {
    if (!GameplayMain::levelContent) return 0;
    int n = 0;
    auto& layer = *GameplayMain::levelContent->gameLayer;
    for (int i = 0; i < layer.numChildren(); ++i)
        if (auto* m = dynamic_cast<BasicNinjaEnemy*>(layer.getChildAt(i).get())) n += !m->isInCache;
    return n;
}

TEST_F(AutoplayedRunTest, ClimbsThroughRealWavesAndLeavesNothingBehind) {
    vh::Rng::seed(1000 + repetition++);
    MonsterLinks::connect();
    Global::stg = stage.get();
    Global::gameStats->firstFight = false;
    Global::gameStats->lastKilledBoss = 11;
    // Clips already ended must go first, or they would raise the count that the end is compared
    // with.
    CoreClip::releaseEnded();
    const int before = CoreClip::clipCount();
    GameplayMain::knightMaker = [this]() -> vh::Ref<RunKnight> {
        return std::dynamic_pointer_cast<MainChar>(library.create(MainCharP1X::SYMBOL));
    };
    {
        // The inner block destroys the session and the policy before the clips are counted.
        auto main = vh::make<GameplayMain>(stage.get());
        Autoplay autoplay(*stage);
        main->newSession();
        auto step = [&] {
            // The policy acts first, so its input belongs to the frame that follows.
            autoplay.step();
            stage->advanceFrame();
        };
        for (int f = 0; f < 25; ++f) step();
        Global::launchPercent = 0.9;
        send("launchChar");
        int peak = 0;
        for (int f = 0; f < FRAMES; ++f) {
            step();
            peak = std::max(peak, liveMonsters());
            ASSERT_GE(BasicNinjaEnemy::numDangerous, 0) << "frame " << f;
        }
        RecordProperty("peakMonsters", peak);
        RecordProperty("metres", static_cast<int>(GameplayMain::distance));
        EXPECT_GT(peak, 0);
        EXPECT_GT(GameplayMain::distance, 0);
        main->clearGameplay();
        stage->advanceFrame();
        Global::stg = nullptr;
    }
    CoreClip::releaseEnded();
    EXPECT_EQ(CoreClip::clipCount(), before);
    EXPECT_TRUE(BasicNinjaEnemy::cache.empty());
    EXPECT_TRUE(ExplosionQuenzelX::cache.empty());
    EXPECT_TRUE(ExplosionVisX::cache.empty());
}

}  // namespace
}  // namespace varnholt::test
