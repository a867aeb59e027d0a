/*
 * Steps spike balls frame by frame and records when they warn, when their spikes are dangerous,
 * and what a strike or a kill does to that cycle. The balls are built by hand instead of from a
 * stat record, so each test chooses its own timings.
 */
#include <gtest/gtest.h>

#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/gameplay/enemies/real/SpikeBallRepeat.h"

namespace varnholt::test {
namespace {

struct SpikeBallTest : MonsterFixture {
    template <class T, class Fn>
    vh::Ref<T> ball(Fn setUp) {
        auto m = vh::make<T>();
        m->tag = "plainSpikeBall";
        // Settings go in before `init`, since the first countdown is derived from them.
        setUp(*m);
        m->setX(360);
        m->setY(300);
        level->gameLayer->addChild(m);
        m->init();
        // With no vertical force the ball is not pulled away during the long runs.
        m->myForce->y = 0;
        return m;
    }
};

TEST_F(SpikeBallTest, RepeatingBallWarnsAtTwentyThenEvery155Frames) {
    auto b = ball<SpikeBallRepeat>([](SpikeBall& s) {
        s.maxTimeBeforeSpike = 90;
        s.warningTime = 35;
        s.firstAdvance = 35;
        s.spikeInTime = 30;
    });
    std::vector<int> warnings, dangerStarts, dangerEnds;
    bool danger = false;
    // The first warning comes at 90 - 35 - 35 = 20. A full period is 90 + 35 + 30 = 155, so the
    // next ones fall at 175, 330 and 485.
    for (int i = 1; i <= 20 + 3 * 155; ++i) {
        tick();
        if (b->curTimeBeforeSpike == 0) warnings.push_back(i);
        if (b->flagDangerSpike != danger) (b->flagDangerSpike ? dangerStarts : dangerEnds).push_back(i);
        danger = b->flagDangerSpike;
    }
    ASSERT_EQ(warnings, (std::vector<int>{20, 175, 330, 485}));
    ASSERT_GE(dangerStarts.size(), 3u);
    EXPECT_EQ(dangerStarts[0] - warnings[0], 35 + 3);
    // Danger starts 3 frames late but ends on time, 35 + 30 = 65 frames after the warning, which
    // leaves 27.
    EXPECT_EQ(dangerEnds[0] - dangerStarts[0], 30 - 3);
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
    b->timelineSpawn();
    EXPECT_EQ(BasicNinjaEnemy::numDangerous, 0);
}

TEST_F(SpikeBallTest, APlainBallSpikesOnceAndACountdownAtZeroNeverFires) {
    auto once = ball<SpikeBall>([](SpikeBall&) {});
    auto never = ball<SpikeBall>([](SpikeBall& s) { s.firstAdvance = 15; });  // 45 - 30 - 15 = 0
    int onceDanger = 0, neverDanger = 0;
    for (int i = 0; i < 400; ++i) {
        tick();
        onceDanger += once->flagDangerSpike;
        neverDanger += never->flagDangerSpike;
    }
    EXPECT_EQ(onceDanger, 30 - 3);
    EXPECT_EQ(neverDanger, 0);
}

TEST_F(SpikeBallTest, AMarkedBallHurtsTheStrikingKnightAndTakesTheStrike) {
    auto knight = makeKnight();
    // Launched and in play: the knight can be hurt.
    Global::launchPercent = 0.5;
    send("launchMainChar");
    tick(MainChar::LAUNCH_FRAMES);
    auto b = ball<SpikeBall>([](SpikeBall& s) { s.health = 5; });
    const int lives = knight->curLife();
    b->hurtPlayer = true;
    b->hurt(1, nullptr);  // no attacker: nobody is hurt, the mark is gone
    EXPECT_FALSE(b->hurtPlayer);
    EXPECT_EQ(knight->curLife(), lives);
    tick(3);  // past the one-hit-per-frame gate
    b->hurtPlayer = true;
    b->hurt(1, knight.get());
    EXPECT_EQ(knight->curLife(), lives - 1);
    // Both strikes cost health, the one without an attacker too: 5 - 1 - 1 = 3.
    EXPECT_DOUBLE_EQ(b->health, 3);
}

TEST_F(SpikeBallTest, AKillDuringTheWarningCancelsTheSpikes) {
    auto b = ball<SpikeBall>([](SpikeBall& s) { s.firstAdvance = 14; });  // warns at the first update
    tick(5);
    b->die(nullptr);
    // Left alive, the ball would turn dangerous around frame 34, well within these 60.
    for (int i = 0; i < 60; ++i) {
        tick();
        EXPECT_FALSE(b->flagDangerSpike);
    }
}

}  // namespace
}  // namespace varnholt::test
