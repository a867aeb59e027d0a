#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/collisionEngine/ZoneScene.h"
#include "game/platformerBasics/beings/DamagingBeign.h"
#include "platform/symbols/SymbolLibrary.h"

namespace varnholt::testing {
namespace {

using Zones = ZoneScene;

TEST_F(Zones, DrawnKindsLoadAsHitZonesOfTheirClasses) {
    CollisionClip::registerClasses();
    vh::SymbolLibrary library;
    EXPECT_TRUE(library.loadFile(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols/collision.json").empty());
    struct Case {
        const char* symbol;
        const char* channel;
        std::vector<std::string> listens;
    } cases[] = {{"objects.AttackCol", "attackCol", {}},
                 {"objects.EnemAttackCol", "enemAttackCol", {}},
                 {"objects.EnemWeakCol", "weak", {"attackCol"}},
                 {"objects.WeakCol", "weak", {"enemAttackCol"}}};
    for (const Case& c : cases) {
        auto z = library.createAs<CollisionClip>(c.symbol);
        ASSERT_TRUE(z) << c.symbol;
        EXPECT_TRUE(z->hitZone());
        EXPECT_FALSE(z->visible());
        EXPECT_EQ(z->channelDispatch, c.channel);
        EXPECT_EQ(z->channelsListen, c.listens);
        EXPECT_FALSE(z->material);
        EXPECT_TRUE(z->mayMove);
        EXPECT_FALSE(z->canColParent);
        const vh::Rectangle b = z->getRect(z.get());
        EXPECT_EQ(b.width, 100);
        EXPECT_EQ(b.height, 100);
    }
}

TEST_F(Zones, OwnerIsTheFirstContainerAndAZoneHoldsItWeakly) {
    buildGrid();
    auto o = owner(100, 100);
    auto z = zone<WeakCol>(*o, 0, 0, 10, 10);
    EXPECT_EQ(z->mediator().get(), o.get());
    EXPECT_TRUE(z->moving());
    auto other = vh::make<vh::Sprite>();
    other->addChild(z);
    EXPECT_EQ(z->mediator().get(), o.get());
    // The owner freed without a destroy: the zone reads no owner and nothing crashes.
    vh::WeakRef<ZoneOwner> weakOwner = o;
    o->similiDestroy();
    o.reset();
    CoreClip::destroyAll();
    CoreClip::releaseEnded();
    EXPECT_TRUE(weakOwner.expired());
    EXPECT_FALSE(z->mediator());
    EXPECT_FALSE(z->inEngine());
}

TEST_F(Zones, DeactivatedOwnerStopsRebinningItsZones) {
    buildGrid();
    auto o = owner(100, 100);
    auto z = zone<EnemWeakCol>(*o, 0, 0, 10, 10);
    vh::Event deactivated("deactivated"), activated("activated");
    o->dispatchEvent(deactivated);
    EXPECT_FALSE(z->moving());
    o->setX(500);
    pass();
    EXPECT_EQ(z->lBds.x, 1);
    o->dispatchEvent(activated);
    pass();
    EXPECT_EQ(z->lBds.x, 6);
}

TEST_F(Zones, DamagingBeingCollectsItsAttackZones) {
    buildGrid();
    auto b = vh::make<DamagingBeign>();
    b->myDamages = 3.7;
    content->addChild(b);
    auto sword = zone<AttackCol>(*b, 0, 0, 10, 10);
    auto spot = zone<EnemWeakCol>(*b, 0, 0, 10, 10);
    b->init();
    EXPECT_EQ(sword->data, 3);
    EXPECT_EQ(spot->data, 0);
    auto late = zone<EnemAttackCol>(*b, 0, 0, 10, 10);
    EXPECT_EQ(late->data, 0);
}

TEST_F(Zones, ZoneEndedDuringDeliveryDropsTheRestOfItsQueue) {
    buildGrid();
    auto monster = owner(300, 300);
    auto spot = zone<EnemWeakCol>(*monster, 0, 0, 20, 20);
    auto a1 = owner(300, 300);
    zone<AttackCol>(*a1, 0, 0, 20, 20);
    auto a2 = owner(300, 300);
    zone<AttackCol>(*a2, 0, 0, 20, 20);
    // The first delivered contact ends the weak zone alone, not its owner.
    monster->onHeard = [&](TouchEvent&) { spot->destroy(); };
    pass();
    EXPECT_EQ(monster->heard.size(), 1u);
    EXPECT_EQ(spot->parent(), nullptr);
    pass();
    EXPECT_EQ(monster->heard.size(), 1u);
}

TEST_F(Zones, ImmediateChecksFindContactsOutsideThePass) {
    buildGrid();
    CollisionsManager::stop();
    auto knight = owner(300, 300);
    auto sword = zone<AttackCol>(*knight, 0, 0, 20, 20);
    auto monster = owner(300, 300);
    auto spot = zone<EnemWeakCol>(*monster, 0, 0, 20, 20);
    spot->checkCollisions();
    ASSERT_EQ(monster->heard.size(), 1u);
    EXPECT_EQ(monster->heard[0].touchClip, sword.get());
    EXPECT_EQ(knight->heard.size(), 1u);
    CollisionsManager::checkHitsOnClip(*spot);
    EXPECT_EQ(spot->queuedContacts(), 1u);
    CollisionsManager::start();
    pass();
    // The queued contact and the pass's own, which the immediate check did not record.
    EXPECT_EQ(monster->heard.size(), 3u);
}

TEST_F(Zones, ZoneWithoutOwnerIsRefusedWithoutHarm) {
    buildGrid();
    auto orphan = vh::make<EnemWeakCol>();
    ::testing::internal::CaptureStderr();
    CollisionsManager::instance().registerCollisionClip(*orphan);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no owner"), std::string::npos);
    EXPECT_TRUE(orphan->myZone.empty());
    orphan->checkCollisions();
    orphan->destroy();
    pass();
}

TEST_F(Zones, GridRebuiltWhileZonesAreFiledRefilesThem) {
    buildGrid();
    auto knight = owner(300, 300);
    zone<AttackCol>(*knight, 0, 0, 20, 20);
    auto monster = owner(300, 300);
    auto spot = zone<EnemWeakCol>(*monster, 0, 0, 20, 20);
    CollisionsManager::cellWidth = CollisionsManager::cellHeight = 100;
    buildGrid();
    EXPECT_EQ(spot->lBds.x, 3);
    EXPECT_EQ(spot->myZone.size(), 1u);
    pass();
    // One pass task: one contact.
    EXPECT_EQ(monster->heard.size(), 1u);
}

TEST_F(Zones, StageBoxIsTheBoundsOnTheStageThroughEveryKindOfChange) {
    // The box the engine compares must be getBounds(nullptr) to the last bit, however the
    // zone is made up and whatever changed: shapes, an empty shape, turns, uneven scales, a
    // zone that draws itself or clips, a child moved, redrawn, added or removed, the zone
    // moved to another owner, that owner taken off the stage and put back, a shape below a
    // child changed.
    buildGrid();
    auto o = owner(137.3, 91.7);
    auto o2 = owner(411.9, 300.3);
    o2->setScaleY(1.25);
    o->setRotation(12.5);
    o->setScaleX(0.7);
    auto z = zone<EnemWeakCol>(*o, -13.1, 7.9, 33, 21);
    auto second = vh::make<vh::Shape>();
    second->graphics().beginFill(0);
    second->graphics().drawRect(-3.3, 4.1, 17.7, 9.9);
    second->setRotation(-33);
    z->addChild(second);
    z->addChild(vh::make<vh::Shape>());
    auto same = [&](const char* step) {
        const vh::Rectangle want = z->getBounds(nullptr);
        const vh::Rectangle got = z->stageBox();
        EXPECT_EQ(got.x, want.x) << step;
        EXPECT_EQ(got.y, want.y) << step;
        EXPECT_EQ(got.width, want.width) << step;
        EXPECT_EQ(got.height, want.height) << step;
    };
    same("made");
    const std::function<void()> changes[] = {
        [&] { o->setX(o->x() + 0.3); },
        [&] { o->setRotation(71); },
        [&] { content->setY(-12.25); },
        [&] { z->setScaleY(0.37); },
        [&] { second->setX(5.5); },
        [&] { second->graphics().drawRect(40, 40, 3, 3); },
        [&] { z->removeChild(second.get()); },
        [&] { z->addChildAt(second, 0); },
        [&] { z->graphics().beginFill(0), z->graphics().drawRect(-50, -50, 10, 10); },
        [&] { z->graphics().clear(); },
        [&] { z->setClipRect(vh::Rectangle(0, 0, 30, 30)); },
        [&] { z->setClipRect(std::nullopt); },
        [&] { o2->addChild(z); },
        [&] { o2->setX(-7.75); },
        [&] { content->removeChild(o2.get()); },
        [&] { content->addChild(o2); },
        [&] { z->removeChildren(); },
        // A shape one level further down: only getBounds knows such a zone.
        [&] {
            auto inner = vh::make<vh::Sprite>();
            inner->addChild(second);
            z->addChild(inner);
        },
        [&] { second->setX(30.5); },
        [&] { second->graphics().drawRect(-60, 0, 5, 5); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change();
        same(("change " + std::to_string(++step)).c_str());
    }
}

TEST_F(Zones, StageBoxesOfZonesSharingAnOwnerFollowEveryLinkOfItsChain) {
    // Two zones of one owner at the foot of a chain of sprites, translated only or with a
    // turned and scaled link, short or longer than the links the engine keeps of a chain:
    // both boxes must be getBounds(nullptr) to the last bit after any link moves, turns or
    // is scaled, and after the owner moves to another chain.
    struct Case {
        const char* name;
        int links;
        int turned;  // the link turned and scaled, -1 for none
    };
    const Case cases[] = {{"translated", 3, -1}, {"turned", 3, 1}, {"long translated", 20, -1}, {"long turned", 20, 17}};
    auto bits = [](const vh::Rectangle& r) {
        return std::array<std::uint64_t, 4>{std::bit_cast<std::uint64_t>(r.x), std::bit_cast<std::uint64_t>(r.y),
                                            std::bit_cast<std::uint64_t>(r.width), std::bit_cast<std::uint64_t>(r.height)};
    };
    for (const Case& c : cases) {
        buildGrid();
        std::vector<vh::Ref<vh::Sprite>> chain;
        vh::DisplayObjectContainer* top = content.get();
        for (int i = 0; i < c.links; ++i) {
            auto link = vh::make<vh::Sprite>();
            link->setX(3.25 + i * 0.5);
            link->setY(-1.75 + i * 0.25);
            if (i == c.turned) link->setRotation(23), link->setScaleX(1.3), link->setScaleY(0.8);
            top->addChild(link);
            top = link.get();
            chain.push_back(link);
        }
        auto o = owner(150.5, 120.25, false);
        top->addChild(o);
        auto other = owner(400.125, 300.5);
        zone<EnemWeakCol>(*other, -10, -10, 20, 20);
        auto weak = zone<EnemWeakCol>(*o, -20.1, -20.3, 40, 40);
        auto sword = zone<AttackCol>(*o, 5.7, -25.9, 30, 50);
        auto same = [&](const std::string& step) {
            for (CollisionClip* z : {static_cast<CollisionClip*>(weak.get()), static_cast<CollisionClip*>(sword.get())})
                EXPECT_EQ(bits(z->stageBox()), bits(z->getBounds(nullptr))) << c.name << ", " << step;
        };
        same("made");
        const std::function<void()> changes[] = {
            [&] { o->setX(o->x() + 7.3); },
            [&] { chain.back()->setX(-4.4); },
            [&] { chain.front()->setY(9.1); },
            [&] { chain[chain.size() / 2]->setRotation(-11); },
            [&] { chain[1]->setScaleY(1.7); },
            [&] { content->setX(0.3); },
            [&] { other->addChild(o); },
            [&] { chain.back()->addChild(o); },
        };
        int step = 0;
        for (const auto& change : changes) {
            change();
            same("change " + std::to_string(++step));
            pass();
            same("pass after change " + std::to_string(step));
        }
        CoreClip::destroyAll();
        CollisionsManager::purge();
        content->removeChildren();
    }
}

}  // namespace
}  // namespace varnholt::testing
