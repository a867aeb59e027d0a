#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/collisionEngine/ZoneScene.h"
#include "game/collisionEngine/events/PushEvent.h"
#include "game/platformerBasics/beings/PhysicalBeign.h"
#include "game/support/AllocationCounter.h"

namespace varnholt::testing {
namespace {

using Strings = std::vector<std::string>;

// An owner that also records the pushes sent on it.
class PushOwner : public ZoneOwner {
public:
    struct Pushed {
        CollisionClip* touchingClip;
        CollisionClip* topCol;
        CollisionClip* bottomCol;
        CollisionClip* leftCol;
        CollisionClip* rightCol;
        double dX, dY;
        Strings directions;
    };

    explicit PushOwner(std::string tag = "") : tag(std::move(tag)) {
        addEventListener(PushEvent::MY_TYPE, this, &PushOwner::onPush);
    }

    void onPush(PushEvent& e) {
        ++pushCount;
        if (order) *order += tag;
        if (recordPushes)
            pushes.push_back({e.touchingClip, e.topCol, e.bottomCol, e.leftCol, e.rightCol, e.dX, e.dY, e.directions});
        if (onPushed) onPushed(e);
    }

    std::string tag;
    std::string* order = nullptr;
    std::vector<Pushed> pushes;
    int pushCount = 0;
    bool recordPushes = true;
    std::function<void(PushEvent&)> onPushed;
};

struct Box {
    double x, y, w, h;
};

// Zones of the plain kind (material, filed under "hitChannel") in owners at the origin of the
// level's content, so that a zone's box in the content is the box it is drawn with.
class Pushes : public ZoneScene {
protected:
    void SetUp() override {
        ZoneScene::SetUp();
        buildGrid();
    }

    void TearDown() override {
        CollisionsManager::setGravity(0);
        ZoneScene::TearDown();
    }

    // An owner of zones; with an order, its tag is appended to it at each push.
    vh::Ref<PushOwner> pushOwner(std::string tag = "", std::string* order = nullptr) {
        auto o = vh::make<PushOwner>(std::move(tag));
        o->order = order;
        content->addChild(o);
        o->init();
        return o;
    }

    // A material zone; `setup` runs before it arrives in the engine. A listening zone finds
    // the others, so it is the first zone of the pairs it makes.
    static CollisionClip* material(vh::DisplayObjectContainer& owner, Box b, bool listens,
                                   const std::function<void(CollisionClip&)>& setup = {}) {
        auto z = vh::make<CollisionClip>();
        auto shape = vh::make<vh::Shape>();
        shape->graphics().beginFill(0xff0000);
        shape->graphics().drawRect(0, 0, b.w, b.h);
        shape->graphics().endFill();
        z->addChild(shape);
        z->setX(b.x);
        z->setY(b.y);
        if (listens) z->channelsListen = {"hitChannel"};
        if (setup) setup(*z);
        owner.addChild(z);
        return z.get();
    }

    static CollisionClip* mover(vh::DisplayObjectContainer& owner, Box b, double vX = 0, double vY = 0) {
        return material(owner, b, true, [&](CollisionClip& z) {
            z.mayMove = true;
            z.vX = vX;
            z.vY = vY;
        });
    }

    static CollisionClip* solid(vh::DisplayObjectContainer& owner, Box b, bool platform = false) {
        return material(owner, b, false, [&](CollisionClip& z) { z.platform = platform; });
    }

    // A floor and two zones falling onto it, each in an owner of its own; the first one is
    // pushed first.
    struct FloorScene {
        vh::Ref<PushOwner> floor, first, second;
        CollisionClip* secondZone;
    };
    FloorScene twoFallingOntoAFloor() {
        FloorScene s{pushOwner(), pushOwner(), pushOwner(), nullptr};
        solid(*s.floor, {0, 100, 200, 50});
        mover(*s.first, {20, 90, 20, 20}, 0, 5);
        s.secondZone = mover(*s.second, {100, 90, 20, 20}, 0, 5);
        return s;
    }

    static void expectPush(const PushOwner::Pushed& p, double dX, double dY, const Strings& directions) {
        EXPECT_DOUBLE_EQ(p.dX, dX);
        EXPECT_DOUBLE_EQ(p.dY, dY);
        EXPECT_EQ(p.directions, directions);
    }
};

TEST_F(Pushes, TheZoneThatMayMoveOrOutranksIsPushedAndBothWhenEven) {
    struct Case {
        const char* name;
        bool aMoves;
        int aPriority;
        bool bMoves;
        int bPriority;
        bool bothMaterial;
        const char* pushed;
    } cases[] = {
        {"a fixed", false, 0, true, 0, true, "b"},
        {"b fixed", true, 0, false, 0, true, "a"},
        {"fixed outweighs priority", true, 5, false, 9, true, "a"},
        {"a of higher priority", true, 1, true, 0, true, "a"},
        {"b of higher priority", true, 0, true, 1, true, "b"},
        {"even: the second first", true, 0, true, 0, true, "ba"},
        {"neither moves", false, 0, false, 0, true, ""},
        {"one not material", true, 0, true, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string order;
        auto oa = pushOwner("a", &order);
        auto ob = pushOwner("b", &order);
        CollisionClip* a = material(*oa, {100, 100, 20, 20}, true, [&](CollisionClip& z) {
            z.mayMove = c.aMoves;
            z.priority = c.aPriority;
        });
        CollisionClip* b = material(*ob, {110, 105, 20, 20}, false, [&](CollisionClip& z) {
            z.mayMove = c.bMoves;
            z.priority = c.bPriority;
            z.material = c.bothMaterial;
        });
        pass();
        EXPECT_EQ(order, c.pushed);
        // Pushed or not, the contact reaches both owners, each naming the other zone.
        ASSERT_EQ(oa->heard.size(), 1u);
        ASSERT_EQ(ob->heard.size(), 1u);
        EXPECT_EQ(oa->heard[0].touchClip, b);
        EXPECT_EQ(ob->heard[0].touchClip, a);
        for (const auto& p : oa->pushes) EXPECT_EQ(p.touchingClip, a);
        for (const auto& p : ob->pushes) EXPECT_EQ(p.touchingClip, b);
        EXPECT_TRUE(CollisionsManager::instance().collisionHandler.pushList().empty());
        oa->destroy();
        ob->destroy();
    }
}

// A zone of 20 by 20 against a fixed box, found with the zone's velocity.
TEST_F(Pushes, SideFollowsTheOverlapOnceTheMotionIsUndone) {
    enum Col { none = 0, top = 1, bottom = 2, left = 4, right = 8 };
    struct Case {
        const char* name;
        Box fixed;
        Box zone;
        double vX, vY;
        Strings directions;
        double dX, dY;
        int cols;
    } cases[] = {
        {"falling onto a floor", {0, 100, 200, 50}, {50, 90, 20, 20}, 0, 5, {"top"}, 0, -8, top},
        {"falling aslant onto a floor", {0, 100, 200, 50}, {50, 90, 20, 20}, 3, 5, {"top"}, 0, -8, top},
        {"rising into a ceiling", {0, 0, 200, 50}, {50, 40, 20, 20}, 0, -5, {"bottom"}, 0, 8, bottom},
        {"running into a wall on the right", {100, 0, 50, 200}, {90, 50, 20, 20}, 5, 0, {"left"}, -10, 0, left},
        {"running into a wall on the left", {0, 0, 50, 200}, {40, 50, 20, 20}, -5, 0, {"right"}, 10, 0, right},
        // Unmoving on the end of a floor: the overlap counts both below and beside it.
        {"deep on the end of a floor", {0, 100, 60, 50}, {50, 90, 20, 20}, 0, 0, {"top", "right"}, 10, -8, top | right},
        // Same edges below and beside, and the overlap wider than high: the side wins.
        {"shallow on the end of a floor", {0, 105, 60, 45}, {50, 90, 20, 20}, 0, 0, {"right"}, 10, 0, right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto of = pushOwner();
        auto oz = pushOwner();
        CollisionClip* fixed = solid(*of, c.fixed);
        CollisionClip* zone = mover(*oz, c.zone, c.vX, c.vY);
        pass();
        EXPECT_TRUE(of->pushes.empty());
        ASSERT_EQ(oz->pushes.size(), 1u);
        const auto& p = oz->pushes[0];
        expectPush(p, c.dX, c.dY, c.directions);
        EXPECT_EQ(p.topCol, c.cols & top ? fixed : nullptr);
        EXPECT_EQ(p.bottomCol, c.cols & bottom ? fixed : nullptr);
        EXPECT_EQ(p.leftCol, c.cols & left ? fixed : nullptr);
        EXPECT_EQ(p.rightCol, c.cols & right ? fixed : nullptr);
        ASSERT_TRUE(zone->displacement);
        EXPECT_DOUBLE_EQ(zone->displacement->dX, c.dX);
        EXPECT_DOUBLE_EQ(zone->displacement->dY, c.dY);
        EXPECT_TRUE(zone->topArr.empty() && zone->botArr.empty() && zone->leftArr.empty() && zone->rightArr.empty());
        of->destroy();
        oz->destroy();
    }
}

// A zone of 20 by 20 at rest against a wall on its left and a floor under it: one push with
// both contacts at its first place in the push list, an empty one at its second.
TEST_F(Pushes, ZonePushedByTwoOthersGetsOnePushThenAnEmptyOne) {
    struct Case {
        const char* name;
        Box wall, floor;
        double dX, dY;
        Strings directions;
        bool standsOnFloor;
    } cases[] = {
        // A low step at the foot of the wall cannot hold the zone up so close to the wall;
        // the wall's wider overlap pushes it away. Both contacts start at the zone's left, so
        // the one kept is the last found (the search meets the latest filed zone first).
        {"a step at the wall's foot", {0, 0, 58, 200}, {0, 100, 54, 50}, 8, 0, {"right"}, false},
        // Corners that do not line up: both sides hold.
        {"a corner", {0, 0, 52, 200}, {0, 106, 200, 44}, 2, -2, {"top", "right"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = pushOwner();
        auto ow = pushOwner();
        auto of = pushOwner();
        CollisionClip* wall = solid(*ow, c.wall);
        CollisionClip* floor = solid(*of, c.floor);
        CollisionClip* zone = mover(*o, {50, 90, 20, 20});
        pass();
        ASSERT_EQ(o->pushes.size(), 2u);
        expectPush(o->pushes[0], c.dX, c.dY, c.directions);
        EXPECT_EQ(o->pushes[0].rightCol, wall);
        EXPECT_EQ(o->pushes[0].topCol, c.standsOnFloor ? floor : nullptr);
        const auto& again = o->pushes[1];
        expectPush(again, 0, 0, {});
        EXPECT_EQ(again.touchingClip, zone);
        EXPECT_TRUE(!again.topCol && !again.bottomCol && !again.leftCol && !again.rightCol);
        EXPECT_EQ(zone->displacement->dX, 0);
        EXPECT_EQ(o->heard.size(), 2u);
        o->destroy(), ow->destroy(), of->destroy();
    }
}

TEST_F(Pushes, OppositeContactsAreSettledByMovabilityPriorityAndTieBreak) {
    // The zone stands between two fixed boxes, overlapping each by 5 units; the first box is
    // the contact pushing it up (or to the left), the second the one pushing it down (or to
    // the right).
    struct Between {
        const char* name;
        Box first, second, zone;
        bool vertical;
        Strings directions;
    } axes[] = {
        {"vertical: a floor below, a ceiling above", {0, 100, 200, 50}, {0, 0, 200, 50}, {50, 45, 20, 60}, true, {"top", "bottom"}},
        {"horizontal: a wall on the right, a wall on the left", {75, 0, 50, 200}, {0, 0, 45, 200}, {40, 50, 40, 20}, false, {"right", "left"}},
    };
    struct Case {
        const char* name;
        bool firstMoves;
        int firstPriority, secondPriority;
        double tieBreak;
        bool keepsFirst;
    } cases[] = {
        {"even: the second", false, 0, 0, 0, false},
        {"even, tie-break below 0: the first", false, 0, 0, -1, true},
        {"first of higher priority: the second", false, 1, 0, -1, false},
        {"second of higher priority: the first", false, 0, 1, 0, true},
        {"first may move: the second", true, 0, 0, -1, false},
    };
    for (const Between& axis : axes) {
        SCOPED_TRACE(axis.name);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            auto o = pushOwner();
            auto o1 = pushOwner();
            auto o2 = pushOwner();
            CollisionClip* first = material(*o1, axis.first, false, [&](CollisionClip& z) {
                z.mayMove = c.firstMoves;
                z.priority = c.firstPriority;
            });
            CollisionClip* second = material(*o2, axis.second, false, [&](CollisionClip& z) { z.priority = c.secondPriority; });
            CollisionClip* zone = mover(*o, axis.zone);
            (axis.vertical ? zone->rvY : zone->rvX) = c.tieBreak;
            pass();
            ASSERT_FALSE(o->pushes.empty());
            const auto& p = o->pushes[0];
            // Each side alone moves the zone out of its box (3 units vertically, where 2 of
            // overlap are kept; 5 sideways); the side that gives way takes its share back.
            const double kept = axis.vertical ? 3 : 5;
            expectPush(p, axis.vertical ? 0 : (c.keepsFirst ? -kept : kept),
                       axis.vertical ? (c.keepsFirst ? -kept : kept) : 0, axis.directions);
            EXPECT_EQ(axis.vertical ? p.topCol : p.leftCol, c.keepsFirst ? first : nullptr);
            EXPECT_EQ(axis.vertical ? p.bottomCol : p.rightCol, c.keepsFirst ? nullptr : second);
            o->destroy(), o1->destroy(), o2->destroy();
        }
    }
}

TEST_F(Pushes, GravityTurnsTheDisplacement) {
    struct Case {
        int gravity;
        double dX, dY;
    } cases[] = {{0, 0, -8}, {1, -8, 0}, {2, 0, 8}, {3, 8, 0}, {4, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gravity);
        CollisionsManager::setGravity(c.gravity);
        auto of = pushOwner();
        auto o = pushOwner();
        CollisionClip* floor = solid(*of, {0, 100, 200, 50});
        CollisionClip* zone = mover(*o, {50, 90, 20, 20}, 0, 5);
        pass();
        ASSERT_EQ(o->pushes.size(), 1u);
        // Turned or cancelled, the push still names its contact and side.
        expectPush(o->pushes[0], c.dX, c.dY, {"top"});
        EXPECT_EQ(o->pushes[0].topCol, floor);
        EXPECT_DOUBLE_EQ(zone->displacement->dY, -8);
        o->destroy(), of->destroy();
    }
}

TEST_F(Pushes, PlatformHoldsUpOnlyWhatCameDownOntoItWithinAFrame) {
    // The zone sinks 10 units into the platform: it lands if it comes down at 2 or more.
    struct Case {
        const char* name;
        Box platform;
        Box zone;
        double vX, vY;
        bool stands;
    } cases[] = {
        {"slower than its depth less 8", {0, 100, 200, 50}, {50, 90, 20, 20}, 0, 1, false},
        {"as fast as its depth less 8", {0, 100, 200, 50}, {50, 90, 20, 20}, 0, 2, true},
        {"faster", {0, 100, 200, 50}, {50, 90, 20, 20}, 0, 5, true},
        {"rising into it from below", {0, 0, 200, 50}, {50, 40, 20, 20}, 0, -5, false},
        {"running into it sideways", {100, 0, 50, 200}, {90, 50, 20, 20}, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto op = pushOwner();
        auto o = pushOwner();
        CollisionClip* platform = solid(*op, c.platform, true);
        mover(*o, c.zone, c.vX, c.vY);
        pass();
        ASSERT_EQ(o->pushes.size(), 1u);
        const auto& p = o->pushes[0];
        EXPECT_EQ(p.topCol, c.stands ? platform : nullptr);
        EXPECT_TRUE(!p.bottomCol && !p.leftCol && !p.rightCol);
        EXPECT_EQ(p.directions, c.stands ? Strings{"top"} : Strings{});
        EXPECT_EQ(o->heard.size(), 1u);
        op->destroy(), o->destroy();
    }
}

TEST_F(Pushes, MovingPlatformHoldsUpOnlyWhatCameDownOntoItWithinAFrame) {
    // Both move and neither outranks the other, so the falling zone is classified from the
    // platform's side: the same landing rule holds, by the zone's depth in the platform and
    // its downward speed relative to it.
    struct Case {
        double vY;
        bool stands;
    } cases[] = {{1, false}, {2, true}, {10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vY);
        std::string order;
        auto op = pushOwner("platform", &order);
        auto o = pushOwner("zone", &order);
        CollisionClip* platform = material(*op, {0, 100, 200, 50}, true, [](CollisionClip& z) {
            z.mayMove = true;
            z.platform = true;
        });
        mover(*o, {50, 90, 20, 20}, 0, c.vY);
        pass();
        EXPECT_EQ(order, "zoneplatform");
        ASSERT_EQ(o->pushes.size(), 1u);
        EXPECT_EQ(o->pushes[0].topCol, c.stands ? platform : nullptr);
        EXPECT_EQ(o->pushes[0].directions, c.stands ? Strings{"top"} : Strings{});
        op->destroy(), o->destroy();
    }
}

TEST_F(Pushes, PhysicalBeingLandsOnAFloorThroughThePass) {
    class Walker : public PhysicalBeign {};
    auto of = pushOwner();
    CollisionClip* floor = solid(*of, {0, 100, 200, 50});
    auto walker = vh::make<Walker>();
    walker->setX(50);
    walker->setY(90);
    content->addChild(walker);
    CollisionClip* feet = mover(*walker, {0, 0, 20, 20}, 0, 5);
    walker->init();
    walker->onGround = false;
    walker->vX = 10;
    walker->vY = 5;
    CollisionsManager::instance().update();
    EXPECT_TRUE(walker->onGround);
    EXPECT_EQ(walker->vY, 0);
    EXPECT_DOUBLE_EQ(walker->vX, 6.6);
    EXPECT_DOUBLE_EQ(walker->y(), 82);
    EXPECT_EQ(walker->x(), 50);
    EXPECT_EQ(feet->displacement->dY, -8);
    (void)floor;
}

TEST_F(Pushes, HandlersMayEndZonesOfLaterPushes) {
    FloorScene scene = twoFallingOntoAFloor();
    auto &of = scene.floor, &o1 = scene.first, &o2 = scene.second;
    // The first pushed ends the floor and its own zone; the second is pushed by nothing.
    o1->onPushed = [&](PushEvent&) {
        of->destroy();
        o1->destroy();
    };
    pass();
    ASSERT_EQ(o1->pushes.size(), 1u);
    ASSERT_EQ(o2->pushes.size(), 1u);
    expectPush(o2->pushes[0], 0, 0, {});
    EXPECT_EQ(o2->pushes[0].topCol, nullptr);
    EXPECT_TRUE(o2->heard.empty());
    pass();
    EXPECT_EQ(o2->pushes.size(), 1u);
}

TEST_F(Pushes, ImmediateCheckFromAPushHandlerWaitsForTheNextPass) {
    FloorScene scene = twoFallingOntoAFloor();
    auto &o1 = scene.first, &o2 = scene.second;
    CollisionClip* late = scene.secondZone;
    late->setAlpha(0.2);
    // Switched on and checked at once while the pushes run: its contact is classified, but
    // it is pushed only from the next pass on, and with nothing left over from this one.
    o1->onPushed = [&](PushEvent&) {
        if (late->alpha() > 0.5) return;
        late->setAlpha(1);
        CollisionsManager::checkHitsOnClip(*late);
    };
    pass();
    EXPECT_EQ(o1->pushes.size(), 1u);
    EXPECT_TRUE(o2->pushes.empty());
    EXPECT_TRUE(late->topArr.empty());
    EXPECT_TRUE(CollisionsManager::instance().collisionHandler.pushList().empty());
    pass();
    ASSERT_EQ(o2->pushes.size(), 1u);
    expectPush(o2->pushes[0], 0, -8, {"top"});
}

TEST_F(Pushes, BoxesAreMeasuredOnStageOnceTheContactContainerIsGone) {
    auto contacts = vh::make<vh::Sprite>();
    contacts->setX(-30);
    stage->addChild(contacts);
    CollisionsManager::createGrid(content.get(), 1000, 900, contacts.get());
    auto of = pushOwner();
    auto o = pushOwner();
    solid(*of, {0, 100, 200, 50});
    CollisionClip* zone = mover(*o, {50, 90, 20, 20}, 0, 5);
    pass();
    ASSERT_TRUE(zone->mBds);
    EXPECT_EQ(zone->mBds->x, 80);
    stage->removeChild(contacts.get());
    contacts.reset();
    pass();
    EXPECT_EQ(zone->mBds->x, 50);
    ASSERT_EQ(o->pushes.size(), 2u);
    expectPush(o->pushes[1], 0, -8, {"top"});
}

TEST_F(Pushes, SteadyPushingAllocatesNothing) {
    std::vector<vh::Ref<PushOwner>> owners;
    auto floors = pushOwner();
    floors->record = false;
    for (int i = 0; i < 8; ++i) solid(*floors, {i * 120.0, 300, 100, 50});
    for (int i = 0; i < 24; ++i) {
        auto o = pushOwner();
        o->recordPushes = false;
        o->record = false;
        mover(*o, {i * 40.0, 290, 20, 20}, 1, 5);
        owners.push_back(o);
    }
    pass(20);
    int before = 0;
    for (auto& o : owners) before += o->pushCount;
    EXPECT_EQ(allocationsDuring([&] { pass(40); }), 0u);
    int after = 0;
    for (auto& o : owners) after += o->pushCount;
    EXPECT_GT(after, before);
}

}  // namespace
}  // namespace varnholt::testing
