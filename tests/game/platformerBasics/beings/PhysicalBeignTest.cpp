/*
 * Steps beings frame by frame through a FrameMaster and checks their speed, jumps, landing and the
 * lifetime of their update task. The usual path is being(), which makes and initialises one on the
 * layer, then changes to its fields, then fm->onFrame() to run its task.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/EventCache.h"
#include "game/EvntMed.h"
#include "game/collisionEngine/colClips/CollisionClip.h"
#include "game/collisionEngine/events/PushEvent.h"
#include "game/display/framer/FrameMaster.h"
#include "game/platformerBasics/beings/PhysicalBeign.h"
#include "platform/display/Sprite.h"

namespace varnholt {
namespace {

class Being : public PhysicalBeign {
public:
    using PhysicalBeign::wasOnGround;
    void onUnland() override { ++unlands; }
    int unlands = 0;
};

class Beings : public ::testing::Test {
protected:
    void SetUp() override { fm = vh::make<FrameMaster>(); }
    // CoreClip keeps its clips class-wide, so beings left by one test would otherwise still be
    // there in the next.
    void TearDown() override {
        CoreClip::destroyAll();
        CoreClip::releaseEnded();
    }

    vh::Ref<Being> being() {
        auto b = vh::make<Being>();
        layer->addChild(b);
        b->init();
        return b;
    }

    vh::Ref<FrameMaster> fm;
    vh::Ref<vh::Sprite> layer = vh::make<vh::Sprite>();
};

TEST_F(Beings, FallsFourThenWithAirFriction) {
    auto b = being();
    fm->onFrame();
    EXPECT_DOUBLE_EQ(b->y(), 4);
    EXPECT_EQ(b->unlands, 0);
    fm->onFrame();
    // Friction acts on the old speed before the force is added: 4 * 0.998 + 4 = 7.992. The
    // position then moves by that new speed.
    EXPECT_DOUBLE_EQ(b->y(), 4 + 7.992);
    EXPECT_DOUBLE_EQ(b->vY, 7.992);
    EXPECT_EQ(b->unlands, 1);
    EXPECT_EQ(b->currentAcceleration, b->airAcceleration);
}

TEST_F(Beings, HorizontalSpeedIsLimitedOnlyAfterFriction) {
    struct Case {
        bool onGround;
        // On the ground 30 * 0.66 = 19.8 is already under the limit of 20; limiting first would
        // give 13.2. In the air 29.94 is cut to 20, and a tiny speed becomes exactly 0.
        double vX, expected;
    } cases[] = {{false, 30, 20}, {true, 30, 19.8}, {false, -30, -20}, {false, -0.0005, 0}, {false, 10, 9.98}};
    for (const Case& c : cases) {
        auto b = being();
        // Without a force, only friction and the limit change the speed.
        b->myForce = vh::Point(0, 0);
        b->onGround = c.onGround;
        b->vX = c.vX;
        const double x = b->x();
        fm->onFrame();
        EXPECT_NEAR(b->vX, c.expected, 1e-12) << c.vX << (c.onGround ? " ground" : " air");
        EXPECT_NEAR(b->x() - x, c.expected, 1e-12);
        b->destroy();
    }
}

TEST_F(Beings, JumpsOnlyFromTheGround) {
    auto b = being();
    // A new being counts as on the ground, so this jump works; it also clears that state, so the
    // next one does nothing. NaN selects the default strength of 26.
    b->jump();
    EXPECT_EQ(b->vY, -26);
    b->vY = 0;
    b->jump();
    EXPECT_EQ(b->vY, 0);
    b->onGround = true;
    b->jump(NAN);
    EXPECT_EQ(b->vY, -26);
    b->onGround = true;
    b->jump(10);
    EXPECT_EQ(b->vY, -10);
}

TEST_F(Beings, ClassValuesAffectLaterBeingsOnly) {
    auto before = being();
    PhysicalBeign::airFriction = 0.5;
    auto after = vh::make<Being>();
    // Friction is copied at construction, so the class value can be put back before the checks and
    // does not leak into later tests.
    PhysicalBeign::airFriction = 0.998;
    EXPECT_EQ(before->myAirFrictionX, 0.998);
    EXPECT_EQ(after->myAirFrictionY, 0.5);
    auto own = vh::make<Being>();
    own->myForce = vh::Point(1, 2);
    layer->addChild(own);
    // init() keeps a force that was set before it.
    own->init();
    EXPECT_EQ(own->myForce->y, 2);
    EXPECT_EQ(before->myForce->y, 4);
}

TEST_F(Beings, PushFromBelowLandsTheBeing) {
    auto b = being();
    auto floor = vh::make<CollisionClip>();
    b->vX = 10;
    b->vY = 8;
    PushEvent push;
    // A negative dY pushes upwards: y goes from 0 to -3, the fall stops, and ground friction takes
    // vX from 10 to 6.6.
    push.dY = -3;
    push.topCol = floor.get();
    b->onGround = false;
    b->wasOnGround = false;
    b->dispatchEvent(push);
    EXPECT_TRUE(b->onGround);
    EXPECT_EQ(b->vY, 0);
    EXPECT_DOUBLE_EQ(b->vX, 6.6);
    EXPECT_EQ(b->y(), -3);
}

TEST_F(Beings, TimelineBeingInitialisesOnceOnInitializeGameplay) {
    auto b = vh::make<Being>();
    layer->addChild(b);
    const int count = CoreClip::clipCount();
    // This being never had init() called directly; the event does it. A second event must leave
    // both the clip count and the task object as they are.
    EvntMed::inst().dispatchEvent(EventCache::event("initializeGameplay"));
    EXPECT_EQ(CoreClip::clipCount(), count + 1);
    auto task = b->ftUpdate;
    ASSERT_TRUE(task);
    EvntMed::inst().dispatchEvent(EventCache::event("initializeGameplay"));
    EXPECT_EQ(b->ftUpdate, task);
    EXPECT_EQ(CoreClip::clipCount(), count + 1);
}

TEST_F(Beings, ParkingSwitchesTheTaskOffAndRevivalKeepsItsFunction) {
    auto b = being();
    b->myForce = vh::Point(0, 0);
    int steps = 0;
    // Swapping the task's function for a counter shows whether the task runs, and that
    // similiInit() keeps the function it finds.
    b->ftUpdate->ts = [&] { ++steps; };
    b->similiDestroy();
    fm->onFrame();
    EXPECT_EQ(steps, 0);
    layer->addChild(b);
    b->similiInit();
    fm->onFrame();
    EXPECT_EQ(steps, 1);
    // destroy() empties ftUpdate, so a separate reference is needed to see that the task itself
    // was switched off.
    auto task = b->ftUpdate;
    b->destroy();
    EXPECT_FALSE(b->ftUpdate);
    EXPECT_FALSE(task->enabled());
    fm->onFrame();
    EXPECT_EQ(steps, 1);
}

TEST_F(Beings, InitOfAParkedBeingReplacesItsTask) {
    auto b = being();
    // Holding the old task keeps its address from being reused, so the comparison below really
    // tells two tasks apart.
    auto old = b->ftUpdate;
    b->similiDestroy();
    layer->addChild(b);
    b->init();
    EXPECT_NE(b->ftUpdate, old);
    EXPECT_FALSE(old->enabled());
    EXPECT_TRUE(b->ftUpdate->enabled());
}

}  // namespace
}  // namespace varnholt
