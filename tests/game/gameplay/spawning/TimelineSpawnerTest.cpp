/*
 * Drives a timeline spawner frame by frame and checks which monsters appear and when, then checks
 * the weighted pick behind its choice of step. A spawner is given a list of entries, each with a
 * bulk of (delay, kind) rows; it picks an entry by ticket, counts frames and spawns a row when the
 * count reaches its delay. Wave spawners open a new bulk only once the previous monsters are gone,
 * while filler spawners go straight on. The tests read the outcome from the fake monsters made,
 * the wave events heard and the static danger count.
 */
#include "game/gameplay/spawning/TimelineSpawner.h"

#include <gtest/gtest.h>

#include "game/collisionEngine/CollisionsManager.h"
#include "game/collisionEngine/colClips/EnemWeakCol.h"
#include "game/gameplay/spawning/Aimer.h"
#include "game/support/RunPartsFixture.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace varnholt::test {
namespace {

// Delays are in counted frames from the start of the bulk, not from the row before.
Bulk bulk(std::initializer_list<std::pair<int, const char*>> rows) {
    Bulk out;
    for (auto [delay, kind] : rows) out.emplace_back(delay, kind);
    return out;
}

vh::Ref<StepList> list(std::vector<StepEntry> entries) { return vh::make<StepList>(std::move(entries)); }

// Owns a fresh spawner per test and counts "finishedWave" events. Tests set isFillerSpawner before
// init, since init already opens the first bulk.
struct TimelineSpawnerTest : RunPartsFixture {
    vh::Ref<TimelineSpawner> spawner = vh::make<TimelineSpawner>();
    int waves = 0;
    vh::ListenerId heard = 0;

    void SetUp() override {
        RunPartsFixture::SetUp();
        heard = EvntMed::inst().addEventListener("finishedWave", [this](vh::Event&) { ++waves; });
    }
    void TearDown() override {
        // The listener captures this fixture by pointer, so it has to go before the fixture does.
        EvntMed::inst().removeListener(heard);
        spawner->destroy();
        RunPartsFixture::TearDown();
    }
    // Monsters made so far (destroyed ones included).
    std::size_t made() const { return static_cast<std::size_t>(FakeMonster::total()); }
    // The number of monsters made after each of `n` frames.
    std::vector<std::size_t> madeAfterEachFrame(int n) {
        std::vector<std::size_t> out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            out.push_back(made());
        }
        return out;
    }
};

// An entry with n chances covers n + 1 tickets, so even 0 chances leaves one. Chances of 10, 0 and
// 5 give 0-10, 11-11 and 12-17, 18 tickets in all. Being picked drops an entry's chances to 0, but
// the ticket bounds change only at the next layout.
TEST_F(TimelineSpawnerTest, LaysTicketsEndToEndEachEntryOneWider) {
    auto steps = list({StepEntry::single(bulk({{1, "basicLv1"}}), 10), StepEntry::single(bulk({{1, "basicLv2"}}), 0),
                       StepEntry::single(bulk({{1, "basicLv3"}}), 5)});
    spawner->init(steps);
    // The first pick (progress 0) took entry 0, which now holds a single ticket.
    EXPECT_EQ(steps->at(0).curChances, 0);
    const auto& e = *steps;
    EXPECT_EQ(std::vector<int>({e[0].minTicket, e[0].maxTicket, e[1].minTicket, e[1].maxTicket, e[2].minTicket, e[2].maxTicket}),
              std::vector<int>({0, 10, 11, 11, 12, 17}));
    EXPECT_EQ(spawner->spawnTotalChances, 18);

    frames(1);  // the bulk's one description spawns; the next layout narrows entry 0
    EXPECT_EQ(made(), 1u);
    EXPECT_EQ(std::vector<int>({e[0].minTicket, e[0].maxTicket, e[1].minTicket, e[1].maxTicket, e[2].minTicket, e[2].maxTicket}),
              std::vector<int>({0, 0, 1, 1, 2, 7}));
    // At distance 0 entry 0 is picked every time, however narrow.
    frames(5);
    for (FakeMonster* m : FakeMonster::made()) EXPECT_EQ(m->kind, "basicLv1");
}

// Rows with the same delay spawn one per frame: the first 3 is met at count 3, the second slips to
// count 4, and the 5 is still on time. No second bulk opens, because the three monsters are still
// alive.
TEST_F(TimelineSpawnerTest, EqualDelaysSpawnInConsecutiveCountedFrames) {
    spawner->init(list({StepEntry::single(bulk({{3, "basicLv1"}, {3, "basicLv2"}, {5, "basicLv3"}}), 1)}));
    EXPECT_EQ(madeAfterEachFrame(6), (std::vector<std::size_t>{0, 0, 1, 2, 3, 3}));
    EXPECT_EQ(waves, 1);  // the wave spawner's first bulk opens at once
    for (FakeMonster* m : FakeMonster::made()) EXPECT_TRUE(m->wave);
    EXPECT_EQ(SpawnedMonster::numDangerous, 3);
}

TEST_F(TimelineSpawnerTest, WaveWaitsUntilThePreviousWaveIsGone) {
    spawner->init(list({StepEntry::single(bulk({{1, "basicLv1"}}), 1)}));
    frames(1);
    ASSERT_EQ(made(), 1u);
    frames(10);
    EXPECT_EQ(made(), 1u);
    EXPECT_EQ(waves, 1);
    FakeMonster::made().front()->destroy();
    EXPECT_EQ(SpawnedMonster::numDangerous, 0);
    // With the danger count back at 0, a single frame both opens the next bulk and reaches its
    // delay of 1.
    frames(1);
    EXPECT_EQ(waves, 2);
    EXPECT_EQ(made(), 2u);
}

TEST_F(TimelineSpawnerTest, FillerNeitherWaitsNorMarksNorAnnounces) {
    spawner->isFillerSpawner = true;
    // A spawner that waited for a clear field would never start with this count at 4, and one that
    // marked its monsters would change it.
    SpawnedMonster::numDangerous = 4;
    spawner->init(list({StepEntry::single(bulk({{2, "basicLv1"}}), 1)}));
    // The count starts again after each bulk, so a delay of 2 spawns at frames 2, 4 and 6.
    frames(6);
    EXPECT_EQ(made(), 3u);
    EXPECT_EQ(waves, 0);
    EXPECT_EQ(SpawnedMonster::numDangerous, 4);
}

// The argument is the frame count the new bulk starts from. Starting at 20, one frame reaches the
// delay of 21; the default of -20 needs 41 frames.
TEST_F(TimelineSpawnerTest, ResetStartsTheNewBulkAtTheGivenCount) {
    spawner->init(list({StepEntry::single(bulk({{21, "basicLv1"}}), 1)}));
    spawner->stopSpawning();
    spawner->resetSpawning(20);
    frames(1);
    EXPECT_EQ(made(), 1u);

    FakeMonster::made().front()->destroy();
    spawner->resetSpawning();  // -20: the delay of 21 is reached 41 counted frames later
    auto seen = madeAfterEachFrame(41);
    EXPECT_EQ(seen[39], 1u);
    EXPECT_EQ(seen[40], 2u);
}

TEST_F(TimelineSpawnerTest, DeathOfTheKnightEndsSpawningEvenThroughTheGate) {
    // The one wave counted below is announced here, before the death event is sent.
    spawner->init(list({StepEntry::single(bulk({{1, "basicLv1"}}), 1)}));
    send("dieBegin");
    frames(5);
    EXPECT_EQ(made(), 0u);
    EXPECT_EQ(waves, 1);
    EXPECT_FALSE(spawner->canSpawn);
}

// Eight listening zones stop the count and seven let it run: two frames pass uncounted, a zone is
// destroyed, and then three counted frames reach the delay of 3.
TEST_F(TimelineSpawnerTest, MoreThanSevenListeningZonesHoldTheCounter) {
    auto stage = vh::make<vh::Stage>();
    stage->addChild(level);
    // The collision grid and channels are static, so they are cleared here and again at the end to
    // keep this test's zones out of others.
    CollisionsManager::purge();
    CollisionsManager::collisionChannels = {"enemAttackCol", "weak", "attackCol", "hitChannel"};
    CollisionsManager::createGrid(level.get(), 1000, 900);
    auto holder = vh::make<CoreClip>();
    level->addChild(holder);
    holder->init();
    std::vector<vh::Ref<EnemWeakCol>> zones;
    for (int i = 0; i < 8; ++i) {
        auto zone = vh::make<EnemWeakCol>();
        auto box = vh::make<vh::Shape>();
        box->graphics().beginFill(0xff0000);
        box->graphics().drawRect(0, 0, 10, 10);
        box->graphics().endFill();
        zone->addChild(box);
        zone->setX(50.0 * i);
        holder->addChild(zone);
        zones.push_back(zone);
    }
    // Guards the premise: with fewer zones registered, the hold below would not be tested.
    ASSERT_EQ(CollisionsManager::instance().listeningCount(), 8u);

    spawner->isFillerSpawner = true;
    spawner->init(list({StepEntry::single(bulk({{3, "basicLv1"}}), 1)}));
    frames(2);
    zones.back()->destroy();
    frames(1);
    EXPECT_EQ(spawner->totalTimeInBulk, 1);
    EXPECT_EQ(made(), 0u);
    frames(2);
    EXPECT_EQ(made(), 1u);
    holder->destroy();
    CollisionsManager::purge();
    CollisionsManager::collisionChannels.clear();
    level->parent()->removeChild(level.get());
}

// The cut is 20 * 3 doors = 60 and spares the first row of the bulk, which keeps its delay of 10.
// A delay cut to zero or less is due immediately, so two monsters appear in frame 10.
TEST_F(TimelineSpawnerTest, EndlessFillerCutsLaterDelaysByTwentyPerFloor) {
    Global::infiniteMode = true;
    LevelEventMonitor::numDoors = 3;
    spawner->isFillerSpawner = true;
    spawner->init(list({StepEntry::single(bulk({{10, "basicLv1"}, {50, "basicLv2"}, {100, "basicLv3"}}), 1)}));
    auto seen = madeAfterEachFrame(40);
    // 10 at count 10; 50 - 60 <= 0 at once in that frame; 100 - 60 = 40 at count 40.
    EXPECT_EQ(seen[8], 0u);
    EXPECT_EQ(seen[9], 2u);
    EXPECT_EQ(seen[38], 2u);
    EXPECT_EQ(seen[39], 3u);
}

// The unknown kind at count 1 does not block the row at count 2, so six frames run the bulk three
// times and make three monsters. The unknown kind is met on each pass but reported once.
TEST_F(TimelineSpawnerTest, KindWithoutAClassIsSkippedWithOneLine) {
    spawner->isFillerSpawner = true;
    ::testing::internal::CaptureStderr();
    spawner->init(list({StepEntry::single(bulk({{1, "noSuchKind"}, {2, "basicLv1"}}), 1)}));
    frames(6);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(made(), 3u);
    for (FakeMonster* m : FakeMonster::made()) EXPECT_EQ(m->kind, "basicLv1");
    std::size_t lines = 0;
    // Counts mentions of the kind in the captured output, stepping one character past each hit.
    for (std::size_t at = err.find("noSuchKind"); at != std::string::npos; at = err.find("noSuchKind", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u);
}

TEST_F(TimelineSpawnerTest, EmptyStepListStops) {
    // With nothing to pick, init leaves the spawner stopped instead of waiting for a frame.
    spawner->init(list({}));
    EXPECT_FALSE(spawner->running());
    frames(3);
    EXPECT_EQ(made(), 0u);
}

// The ten stopped frames do not count: 3 before the stop and 2 after the resume add up to the
// delay of 5.
TEST_F(TimelineSpawnerTest, StopHoldsBulkAndCounterResumeGoesOn) {
    spawner->isFillerSpawner = true;
    spawner->init(list({StepEntry::single(bulk({{5, "basicLv1"}}), 1)}));
    frames(3);
    spawner->stopSpawning();
    frames(10);
    EXPECT_EQ(spawner->totalTimeInBulk, 3);
    spawner->resumeSpawning();
    frames(2);
    EXPECT_EQ(made(), 1u);
}

// --- the ticket aim -----------------------------------------------------------------------

TEST(AimerTest, NoCandidateAtOrBelowZeroAndNeverTheTargetItself) {
    vh::Rng::seed(3);
    for (double t : {-60.0, -0.5, 0.0}) EXPECT_EQ(Aimer::aimFor(t, 50, 0, std::min(t, 1000.0)), 0) << t;
    for (double t : {0.7, 12.0, 137.25, 999.0}) {
        for (int i = 0; i < 300; ++i) {
            const int v = Aimer::aimFor(t, 50, 0, std::min(t, 1000.0));
            EXPECT_LT(v, t);
            EXPECT_GE(v, std::max(0.0, std::floor(t - 50)));
        }
    }
}

// A weight is the spread minus the distance to the target, but at least 1. With r = 0.2, q = 1
// lies on the bound shared by 3 and 2 and goes to 3; with r = 0.6, q = 3 goes to 2 rather than 1.
TEST(AimerTest, DrawOnASharedBoundGoesToTheLargerValue) {
    // Target 2, spread 2: candidates 3, 2, 1, 0 weigh 1, 2, 1, 1 over ranges [0,1] [1,3] [3,4]
    // [4,5]; a draw q = 5r.
    struct Case {
        double r;
        int expected;
    };
    for (const Case& c : {Case{0.0, 3}, Case{0.2, 3}, Case{0.3, 2}, Case{0.6, 2}, Case{0.7, 1}, Case{0.9, 0}}) {
        vh::Rng::script({c.r});
        EXPECT_EQ(Aimer::aimFor(2, 2, -100, 100), c.expected) << c.r;
    }
}

TEST(AimerTest, ADrawInTheFractionPastTheLastRangeTakesTheLastCandidate) {
    // Target 137.3: candidates 136 down to 87 weigh 48.7 ... 1, 1211.6 in all, so draws above
    // 1211 lie past the last range, [1210, 1211], which belongs to 87.
    for (double r : {0.9999, 0.9999999999}) {
        vh::Rng::script({r});
        EXPECT_EQ(Aimer::aimFor(137.3, 50, 0, 137.3), 87) << r;
    }
}

// The range is lopsided: it runs from target - 7 = 93 up to target + 6 = 106.
TEST(AimerTest, SpreadZeroMeansTheDefaultOfSeven) {
    vh::Rng::seed(5);
    for (int i = 0; i < 200; ++i) {
        const int v = Aimer::aimFor(100);
        EXPECT_GE(v, 93);
        EXPECT_LE(v, 106);
    }
}

}  // namespace
}  // namespace varnholt::test
