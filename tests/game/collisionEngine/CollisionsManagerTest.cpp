#include <gtest/gtest.h>

#include <random>

#include "game/collisionEngine/ZoneScene.h"
#include "game/support/AllocationCounter.h"

namespace varnholt::testing {
namespace {

using Grid = ZoneScene;

TEST_F(Grid, TableSizeFollowsAreaAndCells) {
    struct Case {
        int cell;
        double w, h;
        int columns, rows;
    } cases[] = {{80, 1000, 900, 13, 12}, {100, 1000, 900, 10, 9}, {80, 80, 80, 1, 1}, {80, 81, 1, 2, 1}};
    for (const Case& c : cases) {
        CollisionsManager::cellWidth = CollisionsManager::cellHeight = c.cell;
        buildGrid(c.w, c.h);
        EXPECT_EQ(CollisionsManager::tableWidth(), c.columns) << c.cell << " " << c.w;
        EXPECT_EQ(CollisionsManager::tableHeight(), c.rows) << c.cell << " " << c.h;
        EXPECT_TRUE(CollisionsManager::isReady());
        CollisionsManager::purge();
        EXPECT_FALSE(CollisionsManager::isReady());
    }
}

TEST_F(Grid, BinningTruncatesTowardZero) {
    buildGrid();
    // Owners at the origin, so the box is the zone's own placement.
    struct Case {
        double left, right;
        std::size_t cells;
    } cases[] = {{-130, 50, 1}, {-170, -90, 0}, {0, 80, 1}, {0, 81, 2}, {79, 161, 3}, {1000, 1100, 1}, {1040, 1100, 0}};
    for (const Case& c : cases) {
        auto o = owner(0, 0);
        auto z = zone<EnemAttackCol>(*o, c.left, 10, c.right - c.left, 20);
        EXPECT_EQ(z->myZone.size(), c.cells) << c.left << ".." << c.right;
        EXPECT_EQ(z->myChan.size(), c.cells);
        o->destroy();
    }
}

TEST_F(Grid, ZoneIsFiledUnderItsChannelInEveryCoveredCell) {
    buildGrid();
    auto o = owner(100, 100);
    auto z = zone<WeakCol>(*o, 0, 0, 100, 100);  // x 100..200, y 100..200: columns 1-2, rows 1-2
    ASSERT_EQ(z->myZone.size(), 4u);
    auto& m = CollisionsManager::instance();
    const auto& weak = m.mainVector[1][1].channels[1];
    ASSERT_EQ(weak.size(), 1u);
    EXPECT_EQ(weak.front(), z.get());
    EXPECT_TRUE(m.mainVector[1][1].channels[0].empty());
    EXPECT_EQ(z->lBds.x, 1);
    EXPECT_EQ(z->lBds.y, 1);
    EXPECT_EQ(z->lBds.right, 2);
    EXPECT_EQ(z->lBds.bottom, 2);
    EXPECT_EQ(m.listList.size(), 1u);
}

TEST_F(Grid, OwnerCrossingACellIsRefiledBeforeTheSearchOfThatPass) {
    buildGrid();
    auto knight = owner(200, 100);
    auto sword = zone<AttackCol>(*knight, 0, 0, 20, 20);  // column 2 only
    auto monster = owner(100, 100);
    auto spot = zone<EnemWeakCol>(*monster, 0, 0, 20, 20);  // column 1 only
    pass();
    EXPECT_TRUE(monster->heard.empty());
    monster->setX(195);  // box 195..215, now in column 2 and overlapping the sword
    pass();
    EXPECT_EQ(spot->lBds.x, 2);
    ASSERT_EQ(monster->heard.size(), 1u);
    EXPECT_EQ(monster->heard[0].type, "touchEventweak");
    EXPECT_EQ(monster->heard[0].touchClip, sword.get());
    EXPECT_EQ(monster->heard[0].touchedClip, spot.get());
    ASSERT_EQ(knight->heard.size(), 1u);
    EXPECT_EQ(knight->heard[0].type, "touchEventattackCol");
    EXPECT_EQ(knight->heard[0].touchClip, spot.get());
}

TEST_F(Grid, ZonesOfFourCellsTouchOncePerPass) {
    buildGrid();
    auto knight = owner(70, 70);
    auto sword = zone<AttackCol>(*knight, 0, 0, 30, 30);  // 70..100: four cells
    auto monster = owner(60, 60);
    auto spot = zone<EnemWeakCol>(*monster, 0, 0, 40, 40);  // 60..100: the same four cells
    ASSERT_EQ(sword->myZone.size(), 4u);
    ASSERT_EQ(spot->myZone.size(), 4u);
    pass(3);
    EXPECT_EQ(monster->heard.size(), 3u);
    EXPECT_EQ(knight->heard.size(), 3u);
}

TEST_F(Grid, ANewPairIsNotSkippedBecauseItsZonesAppearInOtherPairs) {
    CollisionsManager::collisionChannels = {"c1", "c2", "c3", "c4"};
    buildGrid();
    // x listens to y's channel, z to w's, y to z's: pairs (x, y), (z, w), then (y, z).
    auto ox = owner(100, 100), oz = owner(100, 100), oy = owner(100, 100), ow = owner(100, 100);
    auto make = [&](ZoneOwner& o, const char* file, const char* listen) {
        auto z = vh::make<CollisionClip>();
        z->channelDispatch = file;
        if (listen) z->channelsListen = {listen};
        z->material = false;
        auto box = vh::make<vh::Shape>();
        box->graphics().beginFill(0);
        box->graphics().drawRect(0, 0, 20, 20);
        z->addChild(box);
        o.addChild(z);
        return z;
    };
    auto x = make(*ox, "c1", "c2");
    auto z = make(*oz, "c3", "c4");
    auto y = make(*oy, "c2", "c3");
    auto w = make(*ow, "c4", nullptr);
    pass();
    ASSERT_EQ(oz->heard.size(), 2u);
    EXPECT_EQ(oy->heard.size(), 2u);
    EXPECT_EQ(ox->heard.size(), 1u);
    EXPECT_EQ(ow->heard.size(), 1u);
}

TEST_F(Grid, AlphaAboveHalfSwitchesAZoneOn) {
    buildGrid();
    struct Case {
        double alpha;
        bool touches;
    } cases[] = {{0.2, false}, {0.5, false}, {0.51, true}, {1, true}};
    for (const Case& c : cases) {
        for (bool onListener : {true, false}) {
            auto knight = owner(300, 300);
            auto sword = zone<AttackCol>(*knight, 0, 0, 20, 20);
            auto monster = owner(300, 300);
            auto spot = zone<EnemWeakCol>(*monster, 0, 0, 20, 20);
            (onListener ? static_cast<CollisionClip&>(*spot) : *sword).setAlpha(c.alpha);
            pass();
            EXPECT_EQ(!monster->heard.empty(), c.touches) << c.alpha << (onListener ? " listener" : " other");
            knight->destroy();
            monster->destroy();
        }
    }
}

TEST_F(Grid, ZoneSwitchedBackOnTouchesFromTheNextPass) {
    buildGrid();
    auto knight = owner(300, 300);
    auto sword = zone<AttackCol>(*knight, 0, 0, 20, 20);
    auto monster = owner(300, 300);
    zone<EnemWeakCol>(*monster, 0, 0, 20, 20);
    sword->setAlpha(0.2);
    pass();
    EXPECT_TRUE(monster->heard.empty());
    sword->setAlpha(1);
    pass();
    EXPECT_EQ(monster->heard.size(), 1u);
}

TEST_F(Grid, ZonesOfOneOwnerNeverTouch) {
    buildGrid();
    auto both = owner(300, 300);
    zone<EnemAttackCol>(*both, 0, 0, 20, 20);
    zone<WeakCol>(*both, 0, 0, 20, 20);
    pass();
    EXPECT_TRUE(both->heard.empty());
}

TEST_F(Grid, ZoneWaitingForTheGridRegistersWithTheCellsOfThatMoment) {
    auto monster = owner(150, 10);
    auto spot = zone<EnemWeakCol>(*monster, 0, 0, 20, 20);
    EXPECT_FALSE(spot->inEngine());
    CollisionsManager::cellWidth = 100;
    buildGrid();
    EXPECT_TRUE(spot->inEngine());
    EXPECT_EQ(spot->lBds.x, 1);
    CollisionsManager::purge();
    auto late = owner(10, 10);
    auto lateSpot = zone<EnemWeakCol>(*late, 0, 0, 20, 20);
    EXPECT_FALSE(lateSpot->inEngine());
    EXPECT_FALSE(CollisionsManager::isReady());
}

TEST_F(Grid, ZoneEndedWhileWaitingNeverRegisters) {
    auto monster = owner(10, 10);
    auto spot = zone<EnemWeakCol>(*monster, 0, 0, 20, 20);
    monster->destroy();
    buildGrid();
    EXPECT_FALSE(spot->inEngine());
    EXPECT_EQ(CollisionsManager::instance().registeredCount(), 0u);
}

TEST_F(Grid, DestroyedOwnerTakesItsZonesOutOfTheEngine) {
    buildGrid();
    auto knight = owner(300, 300);
    auto sword = zone<AttackCol>(*knight, 0, 0, 20, 20);
    auto monster = owner(300, 300);
    auto spot = zone<EnemWeakCol>(*monster, 0, 0, 20, 20);
    auto& m = CollisionsManager::instance();
    EXPECT_EQ(m.registeredCount(), 2u);
    monster->destroy();
    EXPECT_FALSE(spot->inEngine());
    EXPECT_EQ(spot->parent(), nullptr);
    EXPECT_TRUE(m.listList.empty());
    EXPECT_EQ(m.registeredCount(), 1u);
    for (auto& column : m.mainVector)
        for (auto& cell : column)
            for (auto& list : cell.channels)
                for (CollisionClip* c : list) EXPECT_NE(c, spot.get());
    pass();
    EXPECT_TRUE(knight->heard.empty());
}

TEST_F(Grid, DeliveryFollowsArrivalAndEachQueueRunsLastFirst) {
    buildGrid();
    std::vector<std::string> order;
    auto first = owner(300, 300);
    auto firstSpot = zone<EnemWeakCol>(*first, 0, 0, 20, 20);
    auto a1 = owner(300, 300);
    auto sword1 = zone<AttackCol>(*a1, 0, 0, 20, 20);
    auto a2 = owner(300, 300);
    auto sword2 = zone<AttackCol>(*a2, 0, 0, 20, 20);
    first->onHeard = [&](TouchEvent& e) { order.push_back(e.touchClip == sword1.get() ? "first<-1" : "first<-2"); };
    a1->onHeard = [&](TouchEvent&) { order.push_back("a1"); };
    a2->onHeard = [&](TouchEvent&) { order.push_back("a2"); };
    pass();
    // The weak zone arrived first and delivers first; within its queue the contact found
    // last (sword1, filed first and met last) comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"first<-1", "first<-2", "a1", "a2"}));
}

TEST_F(Grid, MonsterKilledByTheFirstDeliveredContactHearsNoOther) {
    buildGrid();
    auto monster = owner(300, 300);
    zone<EnemWeakCol>(*monster, 0, 0, 20, 20);
    auto a1 = owner(300, 300);
    zone<AttackCol>(*a1, 0, 0, 20, 20);
    auto a2 = owner(300, 300);
    zone<AttackCol>(*a2, 0, 0, 20, 20);
    monster->onHeard = [&](TouchEvent&) { monster->destroy(); };
    pass();
    EXPECT_EQ(monster->heard.size(), 1u);
    // The attackers' contacts with the dead zone are dropped.
    EXPECT_TRUE(a1->heard.empty());
    EXPECT_TRUE(a2->heard.empty());
}

TEST_F(Grid, ContactUndoneByAnEarlierDeliveryIsDropped) {
    buildGrid();
    auto monster = owner(300, 300);
    zone<EnemWeakCol>(*monster, 0, 0, 20, 20);
    auto shot = owner(300, 300);
    zone<AttackCol>(*shot, 0, 0, 20, 20);
    // The monster's handler moves the shot away: the shot's own contact no longer holds.
    monster->onHeard = [&](TouchEvent&) { shot->setX(700); };
    pass();
    EXPECT_EQ(monster->heard.size(), 1u);
    EXPECT_TRUE(shot->heard.empty());
}

TEST_F(Grid, UnregisteredChannelIsFiledNowhere) {
    CollisionsManager::collisionChannels = {"weak", "attackCol"};
    buildGrid();
    auto knight = owner(300, 300);
    auto monster = owner(300, 300);
    zone<AttackCol>(*knight, 0, 0, 20, 20);
    EXPECT_DEBUG_DEATH(
        {
            auto spot = zone<WeakCol>(*monster, 0, 0, 20, 20);  // listens to "enemAttackCol"
            pass();
            EXPECT_TRUE(spot->inEngine());
        },
        "not registered");
    EXPECT_DEBUG_DEATH(
        {
            auto sword = zone<EnemAttackCol>(*knight, 0, 0, 20, 20);
            EXPECT_TRUE(sword->myChan.empty());
            pass();
        },
        "not registered");
    EXPECT_TRUE(monster->heard.empty());
}

TEST_F(Grid, SteadyPassOfMovingZonesAllocatesNothing) {
    buildGrid();
    std::vector<vh::Ref<ZoneOwner>> owners;
    for (int i = 0; i < 60; ++i) {
        auto o = owner(40 + (i % 10) * 90, 40 + (i / 10) * 120);
        zone<EnemWeakCol>(*o, 0, 0, 40, 40);
        zone<AttackCol>(*o, 0, 0, 40, 40);
        owners.push_back(o);
    }
    // Each owner swings across cell boundaries and over its neighbours with a period of 40
    // frames.
    auto mover = FrameTask::create([&] {
        static int frame = 0;
        ++frame;
        for (std::size_t i = 0; i < owners.size(); ++i)
            owners[i]->setX(owners[i]->x() + ((frame / 20) % 2 ? -7 : 7) * (i % 2 ? 1 : -1));
    });
    pass(200);
    for (auto& o : owners) o->record = false;
    pass(40);
    int before = 0;
    for (auto& o : owners) before += o->contacts;
    EXPECT_EQ(allocationsDuring([&] { pass(80); }), 0u);
    int after = 0;
    for (auto& o : owners) after += o->contacts;
    EXPECT_GT(after, before);
    mover->setEnabled(false);
}

TEST_F(Grid, SteadyPassOfThousandsOfWanderingZonesAllocatesNothing) {
    // 1,200 zones wandering at the density of a run: cells, zone queues and the pass's lists
    // meet more zones than ever before long after the warm-up, which must cost nothing.
    const double width = 2400, height = 2100;
    buildGrid(width, height);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(0, width), y(0, height), v(-6, 6);
    struct Walker {
        vh::Ref<ZoneOwner> owner;
        double vX, vY;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 600; ++i) {
        auto o = owner(x(rng), y(rng));
        o->record = false;
        zone<EnemWeakCol>(*o, -20, -20, 40, 40);
        zone<AttackCol>(*o, -15, -15, 30, 30);
        walkers.push_back({o, v(rng), v(rng)});
    }
    auto mover = FrameTask::create([&] {
        for (Walker& w : walkers) {
            w.owner->setX(w.owner->x() + w.vX);
            w.owner->setY(w.owner->y() + w.vY);
            if (w.owner->x() < 0 || w.owner->x() > width) w.vX = -w.vX;
            if (w.owner->y() < 0 || w.owner->y() > height) w.vY = -w.vY;
        }
    });
    pass(100);
    int before = 0;
    for (auto& w : walkers) before += w.owner->contacts;
    EXPECT_EQ(allocationsDuring([&] { pass(300); }), 0u);
    int after = 0;
    for (auto& w : walkers) after += w.owner->contacts;
    EXPECT_GT(after, before);
    mover->setEnabled(false);
}

// Delivery orders the zones pending by arrival with a scratch buffer the keys swap with: a
// pass whose zones were noted in order sorts nothing, so only the keys grew, and a later
// pass with as many zones noted out of order must not find the scratch (or, after the swap,
// the keys) short. More pairs than any other scene of the process meets, so the buffers'
// earlier sizes play no part.
TEST_F(Grid, ZonesNotedOutOfOrderAfterAsManyInOrderAllocateNothing) {
    constexpr int PAIRS = 1500, SIDE = 39;
    const double spacing = 100;
    buildGrid(2 * SIDE * spacing + 200, SIDE * spacing + 200);
    // Per group: the attackers of every pair, so that they can be moved on and off their
    // spots. One group has each pair's weak spot arrive first, the other its attacker.
    std::vector<vh::Ref<ZoneOwner>> groups[2];
    for (int g = 0; g < 2; ++g) {
        for (int i = 0; i < PAIRS; ++i) {
            const double x = 50 + (g * SIDE + i % SIDE) * spacing, y = 50 + (i / SIDE) * spacing;
            vh::Ref<ZoneOwner> sword;
            for (int k = 0; k < 2; ++k) {
                const bool spotNow = (k == 0) == (g == 0);
                auto o = owner(x, y);
                o->record = false;
                if (spotNow) {
                    zone<EnemWeakCol>(*o, 0, 0, 20, 20);
                } else {
                    zone<AttackCol>(*o, 0, 0, 20, 20);
                    sword = o;
                }
            }
            if (g == 1) sword->setX(x + 50);
            groups[g].push_back(sword);
        }
    }
    pass(2);
    // The first group's pairs part and the second group's meet: as many zones pending.
    for (auto& s : groups[0]) s->setX(s->x() + 50);
    for (auto& s : groups[1]) s->setX(s->x() - 50);
    int before = 0;
    for (auto& s : groups[1]) before += s->contacts;
    EXPECT_EQ(allocationsDuring([&] { pass(2); }), 0u);
    int after = 0;
    for (auto& s : groups[1]) after += s->contacts;
    EXPECT_GT(after, before);
}

}  // namespace
}  // namespace varnholt::testing
