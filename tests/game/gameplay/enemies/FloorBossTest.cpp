/*
 * Drives floor bosses through a small level and checks what they pay when struck, how they move
 * and shoot, and how their death ends a floor. The fixture listens for four floor events and
 * appends their names to `events` in order of arrival; `framesUntil` then steps frames until a
 * name turns up, so a test can check order and timing together. Bosses are spawned from their
 * symbols, then struck, told to shoot or left to run. Speed, the in-boss flag and the kill count
 * are global, so the tests set the values they depend on before acting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/EvntMed.h"
#include "game/display/framer/FrameMaster.h"
#include "game/gameplay/LevelEventMonitor.h"
#include "game/gameplay/enemies/FloorBoss.h"
#include "game/gameplay/levels/Level.h"
#include "game/management/RunServices.h"
#include "game/gameplay/enemies/MonsterFixture.h"
#include "game/swc/battle/parent/Boss3Parent.h"
#include "game/swc/battle/parent/Boss7Parent.h"
#include "game/swc/battle/parent/Boss8Parent.h"
#include "game/swc/battle/parent/Boss9Parent.h"
#include "game/gameplay/enemies/projectiles/BasicProjectile.h"
#include "platform/core/Rng.h"

namespace varnholt::test {
namespace {

struct FloorBossTest : MonsterFixture {
    std::vector<std::string> events;
    std::vector<vh::ListenerId> ids;

    void SetUp() override {
        MonsterFixture::SetUp();
        // The names are string literals, so the pointer captured by the listener stays valid after
        // the loop. All four listeners write to the same vector, which is what makes the order
        // between different events visible.
        for (const char* name : {"enterFloorCutscene", "e_ft_update_resume", "bgResumeScroll", "spawnSpecialFinish"})
            ids.push_back(EvntMed::inst().addEventListener(name, [this, name](vh::Event&) { events.push_back(name); }));
    }
    void TearDown() override {
        // The listeners capture this fixture, and the event hub outlives it, so they have to be
        // taken off before the test object goes away. Projectiles parked in the static cache are
        // dropped here too, so the next test cannot be handed one of them.
        BasicProjectile::emptyCache();
        for (vh::ListenerId id : ids) EvntMed::inst().removeListener(id);
        MonsterFixture::TearDown();
    }
    // The frames after the death at which `name` came, counted by ticks.
    int framesUntil(const std::string& name, int limit = 200) {
        // The tick comes before the search, so a name that is already in `events` gives 1, not 0.
        // Clear the list first when the same event may have come earlier.
        for (int i = 1; i <= limit; ++i) {
            tick();
            for (const auto& e : events)
                if (e == name) return i;
        }
        // No real count can be -1, so a comparison with an expected delay fails clearly when the
        // event never came.
        return -1;
    }
};

TEST_F(FloorBossTest, SpillByTheKnightsDamageRoundsHalfUpAndAddsLuck) {
    struct Case {
        int damage, luck, expected;
    };
    // cashToGive 4, defense 3: 3.6 / 3 + 0.5, 3.6 / 2 + 0.5, 3.6 + 0.5.
    for (Case c : {Case{1, 0, 1}, Case{2, 0, 2}, Case{3, 0, 4}, Case{5, 0, 4}, Case{9, 0, 4}, Case{2, 3, 5}})
        EXPECT_EQ(FloorBoss::spillShare(4, 3, c.damage, c.luck), c.expected) << c.damage << " luck " << c.luck;
}

TEST_F(FloorBossTest, AHitThatDoesNotKillSpillsSpeedAndAZeroSpillStillAddsOne) {
    auto knight = makeKnight();
    knight->damage = 1;
    knight->luck = 0;
    auto boss = spawn<Boss9Parent>("enemy.Boss9");
    ASSERT_TRUE(boss);
    boss->cashToGive = 4;
    boss->defense = 3;
    boss->health = 100;
    // The spill is paid into the global speed, so a known start makes the gain readable. Damage 1
    // against defense 3 with 4 to give spills 1, taking 10 to 11.
    GameplayMain::globalSpeed = 10;
    boss->strikeHurt(1, *knight);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 11);

    // 0.9 * 1 / 3 + 0.5 truncates to 0: the reward still gives 1.
    boss->cashToGive = 1;
    tick(3);  // past the hit gate
    boss->strikeHurt(1, *knight);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 12);

    // Without an attacker (an explosion) nothing is spilled; the boss lives on.
    tick(3);
    // The health is noted so the next checks can tell a hit that landed without paying from a hit
    // that was ignored.
    const double health = boss->health;
    boss->hurt(1, nullptr);
    EXPECT_LT(boss->health, health);
    EXPECT_DOUBLE_EQ(GameplayMain::globalSpeed, 12);
    EXPECT_FALSE(boss->isDead);
}

TEST_F(FloorBossTest, DeathEndsTheFloorInOrderAfterItsDelayAndAPauseShiftsIt) {
    struct Case {
        const char* symbol;
        int delay;
        int paused;
    };
    // The delay belongs to the kind of boss: 60 frames for Boss2 and Boss3, 70 for the others
    // listed. The two cases with a pause keep the same delay, because the paused frames are ticked
    // before the count begins.
    for (Case c : {Case{"enemy.Boss9", 70, 0}, Case{"enemy.Boss3", 60, 0}, Case{"enemy.Boss9", 70, 25},
                   Case{"enemy.Boss6", 70, 0}, Case{"enemy.Boss7", 70, 0}, Case{"enemy.Boss4", 70, 0},
                   Case{"enemy.Boss5", 70, 10}, Case{"enemy.BossCiTou", 70, 0}, Case{"enemy.Boss2", 60, 0},
                   Case{"enemy.Boss8", 70, 0}}) {
        SCOPED_TRACE(c.symbol);
        // The cases share one fixture, so names left from the previous boss would make
        // `framesUntil` return at once and spoil the comparison of the whole list.
        events.clear();
        auto knight = makeKnight();
        Global::gameStats->lastKilledBoss = 0;
        GameplayMain::inBoss = true;
        auto boss = spawn(c.symbol);
        ASSERT_TRUE(boss);
        // Half a point of health lets a single weak strike kill, so the test does not have to wait
        // out the hit gate.
        boss->health = 0.5;
        boss->strikeHurt(1, *knight);
        EXPECT_TRUE(boss->isDead);
        EXPECT_FALSE(GameplayMain::inBoss);
        EXPECT_EQ(Global::gameStats->lastKilledBoss, 1);
        // At the moment of death just the cutscene event has been sent; the other three wait for
        // the delay.
        EXPECT_EQ(events, std::vector<std::string>{"enterFloorCutscene"});
        // A second lethal call (a bomb in the same frame) ends nothing more.
        boss->die(knight.get(), true);
        EXPECT_EQ(Global::gameStats->lastKilledBoss, 1);
        if (c.paused) {
            // The countdown to the floor's end must stand still outside the playing mode. If it
            // ran on during the 25 paused frames, the count below would come out at 45 instead of
            // 70.
            fm->setCurrentMode("paused");
            tick(c.paused);
            EXPECT_EQ(events.size(), 1u);
            fm->setCurrentMode("playing");
        }
        EXPECT_EQ(framesUntil("spawnSpecialFinish"), c.delay);
        EXPECT_EQ(events, (std::vector<std::string>{"enterFloorCutscene", "e_ft_update_resume", "bgResumeScroll",
                                                    "spawnSpecialFinish"}));
        // The next case makes its own knight, so this one must leave first.
        knight->destroy();
    }
}

TEST_F(FloorBossTest, PatrolTargetIsTheOffsetAtThePickAndTurnPointsOnlyChooseTheNextSide) {
    vh::Rng::seed(7);
    // The constructor runs inside the library's create call, before `spawn` sets the position.
    // That is why the first target is worked out from the origin and not from x 690.
    auto boss = spawn<Boss9Parent>("enemy.Boss9", 690, 300);
    ASSERT_TRUE(boss);
    const BossPatrol& patrol = boss->patrol();
    // Picked in the constructor from the origin, on the right-hand side.
    EXPECT_FALSE(patrol.goingLeft);
    EXPECT_GE(patrol.target.x, 680);
    EXPECT_LT(patrol.target.x, 710);
    // The counter to the next pick starts at 2, so the first tick passes without a pick and the
    // second one makes it, setting the counter to 45.
    EXPECT_EQ(patrol.curDirChange, 2);
    EXPECT_DOUBLE_EQ(boss->maxWantedSpeed, 3);

    tick();  // x above 680: the next pick is on the left
    EXPECT_TRUE(patrol.goingLeft);
    const vh::Point before = patrol.target;
    tick();  // the pick
    EXPECT_NE(patrol.target.x, before.x);
    // The target is an offset from where the boss stood at the pick, not a place on the stage.
    // From x 690, a goal of 10 to 40 gives about -680 to -650.
    EXPECT_LT(patrol.target.x, -600);  // from about 690 towards 10..40
    EXPECT_EQ(patrol.curDirChange, 45);
    const vh::Point picked = patrol.target;
    // Twenty ticks stay well inside the 45 until the next pick. An unchanged target therefore
    // shows that it is not recomputed as the boss moves.
    tick(20);
    EXPECT_DOUBLE_EQ(patrol.target.x, picked.x);
    EXPECT_DOUBLE_EQ(patrol.target.y, picked.y);
    EXPECT_DOUBLE_EQ(boss->scaleX(), 0.7);  // pushed left, facing left
    EXPECT_LT(boss->vX, 0);
    // The speed to the left is bounded by `maxWantedSpeed`, which was 3 above.
    EXPECT_GE(boss->vX, -3);
}

TEST_F(FloorBossTest, TheFirstFloorBossTipIsShownOncePerPlayerRecord) {
    std::vector<std::string> tips;
    RunLinks::showPromptPanel = [&](const std::string& text) { tips.push_back(text); };
    // The flag in the player's record decides whether the tip is due. The first boss sets it, so
    // the second one, spawned right after, stays quiet.
    Global::gameStats->firstShowBoss = false;
    auto first = spawn("enemy.Boss9");
    auto second = spawn("enemy.Boss9");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], Boss9Parent::FIRST_TIP);
    EXPECT_TRUE(Global::gameStats->firstShowBoss);
    // Taken off and put back: the handler was for the first addition only.
    level->gameLayer->removeChild(first.get());
    // With the flag cleared again the record would allow another tip, so its absence below can
    // come only from the boss no longer reacting to being added.
    Global::gameStats->firstShowBoss = false;
    level->gameLayer->addChild(first);
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(FloorBossTest, TheFifthFloorBossLobsUpAndRightWhicheverWayItFaces) {
    makeKnight();
    for (double x : {150.0, 650.0}) {
        auto boss = spawn<Boss7Parent>("enemy.Boss7", x, 300);
        ASSERT_TRUE(boss);
        const double bx = boss->x(), by = boss->y();
        // These two fields put the boss at a single shot of a burst, so `shoot` can be called
        // directly without running the countdown and the warning.
        boss->readyToShoot = false;
        boss->curBurstNumber = 1;
        boss->shoot();
        auto shots = inGameLayer<BasicProjectile>();
        ASSERT_EQ(shots.size(), 1u) << x;
        EXPECT_DOUBLE_EQ(shots[0]->vX, 2);
        EXPECT_DOUBLE_EQ(shots[0]->vY, -2);
        // The shot starts 10 to the right of the boss and 10 above it at both positions. The
        // margin of 2.5 leaves room for one move of 2 along each axis.
        EXPECT_NEAR(shots[0]->x(), bx + 10, 2.5);
        EXPECT_NEAR(shots[0]->y(), by - 10, 2.5);
        // Both are removed so that the second pass again finds exactly one projectile in the
        // layer.
        shots[0]->destroy();
        boss->destroy();
        tick();
    }
}

TEST_F(FloorBossTest, FrameScriptsHoldAndLoopTheirPoses) {
    auto jumper = spawn<Boss9Parent>("enemy.Boss9");
    auto flyer = spawn<Boss3Parent>("enemy.Boss3");
    ASSERT_TRUE(jumper && flyer);
    // The jumper holds its idle or falling pose; the flyer loops its beat, never reaching
    // its killed frame.
    for (int i = 0; i < 40; ++i) {
        // The poses are checked after each of the 40 frames, so a timeline that strays for a
        // single frame is caught.
        tick();
        EXPECT_TRUE(jumper->currentFrame() >= 2 && jumper->currentFrame() <= 4) << jumper->currentFrame();
        EXPECT_LE(flyer->currentFrame(), Boss3Parent::LOOP_FRAME);
    }
}

// Against the progression monitor of a run: the floor mark brings the floor's boss wave and
// stops the climb; the boss's death resumes the monitor, and the zone change (gameplay
// resumed, the floor counted, the next mark set) comes before the record is saved and the
// spawners restart.
TEST_F(FloorBossTest, ZoneChangeComesBetweenTheMonitorsResumeAndTheSave) {
    struct ZoneServices : RunServices {
        std::vector<std::string>* order = nullptr;
        // The call is written into the same list as the events, which places it among them.
        // Returning true reports the mission step as accepted.
        bool incrementMission(const std::string& key, double) override {
            order->push_back("incrementMission " + key);
            return true;
        }
    } services;
    // The pointer starts as null and `incrementMission` follows it, so it must be set before the
    // services are handed over.
    services.order = &events;
    GameplayMain::setServices(&services);
    GameplayMain main;
    fm->setCurrentMode("playing");  // made, the run controller stands in the menus' mode
    // The monitor is given the address of this vector, so the marks have to stay alive and in
    // place while it runs.
    std::vector<LevelEvent> marks = {LevelEvent(500), LevelEvent(1000)};
    auto monitor = vh::make<LevelEventMonitor>();
    monitor->start(&marks, 25000);
    std::vector<std::string> atSave;
    // The monitor's state is sampled inside the event, because a look at it afterwards could not
    // tell whether it had resumed before or after the save. The id joins the fixture's list so
    // that `TearDown` removes this listener as well.
    ids.push_back(EvntMed::inst().addEventListener("bgResumeScroll", [&](vh::Event&) {
        atSave.push_back("running " + std::to_string(monitor->running()));
        atSave.push_back("next " + std::to_string(static_cast<int>(GameplayMain::nextDoorHeight)));
    }));

    GameplayMain::globalSpeed = 100;  // a metre a frame
    vh::Ref<Boss9Parent> boss;
    // The loop stops at the first boss found; 700 frames leave room beyond the mark at 500 without
    // hanging if the wave never comes.
    for (int f = 0; f < 700 && !boss; ++f) {
        tick();
        if (auto found = inGameLayer<Boss9Parent>(); !found.empty()) boss = found.front();
    }
    ASSERT_TRUE(boss) << "the first floor's boss wave; doors " << LevelEventMonitor::numDoors << " at " << monitor->currentTime << " inBoss " << GameplayMain::inBoss;
    EXPECT_EQ(LevelEventMonitor::numDoors, 1);
    EXPECT_TRUE(GameplayMain::inBoss);
    EXPECT_FALSE(monitor->running());

    auto knight = makeKnight();
    boss->health = 0.5;
    boss->strikeHurt(1, *knight);
    ASSERT_TRUE(boss->isDead);
    EXPECT_EQ(framesUntil("spawnSpecialFinish"), 70);
    // The mission step falls between the resume of the updates and `bgResumeScroll`, which shows
    // that the floor is counted before the scroll resumes.
    EXPECT_EQ(events, (std::vector<std::string>{"enterFloorCutscene", "e_ft_update_resume", "incrementMission ceilings_q2",
                                                "bgResumeScroll", "spawnSpecialFinish"}));
    // When `bgResumeScroll` arrived the monitor was already running and the next door already
    // stood at the second mark, 1000.
    EXPECT_EQ(atSave, (std::vector<std::string>{"running 1", "next 1000"}));
    EXPECT_EQ(GameplayMain::gameState(), GameplayMain::GS_PLAYING);
    knight->destroy();
    monitor->destroy();
    // The services object is local to this test, so the global pointer to it is cleared before it
    // goes out of scope.
    GameplayMain::setServices(nullptr);
}

TEST_F(FloorBossTest, TheEighthFloorBossCastsLikeAWizardAndItsDrawingTakesItOffScreen) {
    auto boss = spawn<Boss8Parent>("enemy.Boss8", 400, 300);
    ASSERT_TRUE(boss);
    // The box includes its left and top edges and leaves out its right and bottom ones. It is
    // checked at the spawn and again after the return, so both places must obey the same limits.
    auto inBox = [&] {
        return boss->x() >= Wizard::APPEAR_X && boss->x() < Wizard::APPEAR_X + Wizard::APPEAR_WIDTH &&
               boss->y() >= Wizard::APPEAR_Y && boss->y() < Wizard::APPEAR_Y + Wizard::APPEAR_HEIGHT;
    };
    EXPECT_TRUE(inBox()) << boss->x() << ", " << boss->y();
    // Floats in its idle loop, throws its six balls, vanishes at its "disappeared" frame and
    // shows up again elsewhere.
    int shots = 0, vanishedAt = -1, backAt = -1;
    for (int f = 1; f <= 400 && backAt < 0; ++f) {
        tick();
        // The count is taken afresh each frame, not added up, so the final value is the number of
        // balls still in the layer when the boss comes back.
        shots = static_cast<int>(inGameLayer<BasicProjectile>().size());
        if (vanishedAt < 0) {
            if (!boss->visible()) {
                vanishedAt = f;
                EXPECT_DOUBLE_EQ(boss->x(), Wizard::OFF_SCREEN);
                EXPECT_EQ(boss->currentFrame(), wizardLv1Parent::DISAPPEARED_FRAME);
            } else if (shots == 0) {
                // Until a ball is out, the timeline must stay within the idle loop. Once one has
                // been thrown, the casting frames beyond it are allowed.
                EXPECT_LE(boss->currentFrame(), wizardLv1Parent::IDLE_END) << "frame " << f;
            }
        } else if (boss->visible()) {
            backAt = f;
            EXPECT_TRUE(inBox()) << boss->x() << ", " << boss->y();
        }
    }
    EXPECT_EQ(shots, 6) << "the record's six balls";
    // Both frame numbers start at -1, so this fails if the boss never vanished, and the next check
    // fails if it never came back.
    ASSERT_GT(vanishedAt, 0);
    EXPECT_GT(backAt, vanishedAt);
    EXPECT_FALSE(boss->isDead);
}

}  // namespace
}  // namespace varnholt::test
