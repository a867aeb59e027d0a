/*
 * Checks the life of game objects: joining the registry, being parked and revived, ending, and
 * being switched on and off by distance. The registry is static and holds its objects, so init
 * adds one and destroy takes it out. Ended objects stay in memory until the next frame of the
 * FrameMaster frees them, which the tests observe through weak references. Culling also lives in
 * static fields, so every test has to leave them reset for the next.
 */
#include <gtest/gtest.h>

#include "game/EvntMed.h"
#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "game/platformerBasics/CoreClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/timeline/TimelineBuilder.h"

namespace varnholt {
namespace {

class Clip : public CoreClip {
public:
    // Ten frames give the playback tests a timeline on which to jump to frame 3.
    Clip() { setTimeline(vh::TimelineBuilder(10).build()); }

    using CoreClip::makeDelay;
    using CoreClip::makeTask;

    // The base call comes first because it takes the object out of the registry. When two objects
    // end each other, the second then finds the first no longer registered and stops; otherwise
    // they would call each other without end.
    void destroy() override {
        CoreClip::destroy();
        ++destroys;
        if (alsoDestroy && alsoDestroy->registered()) alsoDestroy->destroy();
    }
    void pauseMeOnAll() override { ++pauses; }

    int destroys = 0;
    int pauses = 0;
    vh::Ref<Clip> alsoDestroy;
};

class CoreClipTest : public ::testing::Test {
protected:
    void SetUp() override { fm = vh::make<FrameMaster>(); }
    // No frame follows a test, so the ended objects are released by hand. The culling task is
    // switched off and dropped as well, because a leftover one would make the next initCheck
    // refuse to start.
    void TearDown() override {
        CoreClip::destroyAll();
        CoreClip::releaseEnded();
        if (CoreClip::ftA) CoreClip::ftA->setEnabled(false);
        CoreClip::ftA.reset();
        CoreClip::gameActivate = false;
    }

    vh::Ref<Clip> made() {
        auto c = vh::make<Clip>();
        c->init();
        return c;
    }

    vh::Ref<FrameMaster> fm;
};

TEST_F(CoreClipTest, RegistryKeepsNewestLastAndCountsOnce) {
    // Counts are compared with this starting value, since the registry is shared by all tests in
    // the program.
    const int base = CoreClip::clipCount();
    auto a = made(), b = made(), c = made();
    EXPECT_EQ(CoreClip::clipCount(), base + 3);
    EXPECT_EQ(CoreClip::lastClip(), c.get());
    // A second init must not enter the object twice, just as a second destroy further down must
    // not lower the count again.
    c->init();
    EXPECT_EQ(CoreClip::clipCount(), base + 3);
    c->destroy();
    EXPECT_EQ(CoreClip::lastClip(), b.get());
    b->destroy();
    b->destroy();
    EXPECT_EQ(CoreClip::clipCount(), base + 1);
    a->destroy();
    EXPECT_EQ(CoreClip::clipCount(), base);
    // An object that was never initialised isn't in the registry, so ending it leaves the count
    // alone.
    auto never = vh::make<Clip>();
    never->destroy();
    EXPECT_EQ(CoreClip::clipCount(), base);
}

TEST_F(CoreClipTest, ParkedObjectIsOutOfSightButStillEndedByDestroyAll) {
    auto layer = vh::make<vh::Sprite>();
    // A weak reference watches the object without keeping it alive. After the block neither the
    // local nor the layer holds it.
    vh::WeakRef<Clip> parked;
    {
        auto c = made();
        layer->addChild(c);
        c->similiDestroy();
        EXPECT_TRUE(c->isInCache);
        EXPECT_EQ(c->x(), -200);
        EXPECT_EQ(c->y(), -200);
        EXPECT_FALSE(c->visible());
        EXPECT_EQ(c->parent(), nullptr);
        EXPECT_TRUE(c->registered());
        parked = c;
    }
    // Held by the registry alone.
    ASSERT_FALSE(parked.expired());
    const int count = CoreClip::clipCount();
    CoreClip::destroyAll();
    EXPECT_EQ(CoreClip::clipCount(), count - 1);
    EXPECT_EQ(parked.lock()->destroys, 1);
    // The object has left the registry, so a second round doesn't reach it. It is still in memory,
    // which is why lock can be used until the frame below frees it.
    CoreClip::destroyAll();
    EXPECT_EQ(parked.lock()->destroys, 1);
    fm->onFrame();
    EXPECT_TRUE(parked.expired());
}

TEST_F(CoreClipTest, RevivalRestoresTheRecordedPlayState) {
    for (bool playing : {true, false}) {
        auto c = made();
        if (playing) c->playFrom(3);
        else c->stopAt(3);
        c->similiDestroy();
        // The qualified call asks the timeline itself, which stands still while parked. The plain
        // call answers with the state recorded before parking, and revival restores that one.
        EXPECT_FALSE(c->vh::TimelineClip::isPlaying());
        EXPECT_EQ(c->isPlaying(), playing);
        c->similiInit();
        EXPECT_FALSE(c->isInCache);
        EXPECT_TRUE(c->visible());
        EXPECT_EQ(c->vh::TimelineClip::isPlaying(), playing);
    }
}

TEST_F(CoreClipTest, DestroyEventFromTheArtEndsTheObject) {
    auto c = made();
    vh::Event destroy("destroy");
    c->dispatchEvent(destroy);
    EXPECT_EQ(c->destroys, 1);
    EXPECT_FALSE(c->registered());
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(CoreClipTest, DestroyEndsEveryTaskOfTheObject) {
    auto c = made();
    int steps = 0, delayed = 0;
    c->makeTask([&] { ++steps; });
    c->makeDelay([&] { ++delayed; }, 2);
    fm->onFrame();
    EXPECT_EQ(steps, 1);
    // Ended after one frame, when the delay of 2 hasn't run out. Five more frames would be enough
    // for both tasks to show up if they were still alive.
    c->destroy();
    for (int i = 0; i < 5; ++i) fm->onFrame();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(delayed, 0);
}

TEST_F(CoreClipTest, ObjectEndedDuringDestroyAllIsNotTouchedAgain) {
    auto a = made(), b = made();
    // Whichever hears the broadcast first ends the other, which the broadcast still reaches.
    a->alsoDestroy = b;
    // The two now hold each other, so dropping the local references wouldn't free them. The links
    // are cut by hand before the last frame, or neither reference would expire.
    b->alsoDestroy = a;
    vh::WeakRef<Clip> wa = a, wb = b;
    a.reset();
    b.reset();
    CoreClip::destroyAll();
    ASSERT_FALSE(wa.expired());
    // Once each, although both are reached twice: by the broadcast and by the other object.
    EXPECT_EQ(wa.lock()->destroys, 1);
    EXPECT_EQ(wb.lock()->destroys, 1);
    wa.lock()->alsoDestroy.reset();
    wb.lock()->alsoDestroy.reset();
    fm->onFrame();
    EXPECT_TRUE(wa.expired());
    EXPECT_TRUE(wb.expired());
}

TEST_F(CoreClipTest, PauseAllReachesTheNewestObject) {
    auto a = made(), b = made();
    CoreClip::pauseAll();
    CoreClip::resumeAll();
    // Only the newest object is told to pause; the older one hears nothing.
    EXPECT_EQ(a->pauses, 0);
    EXPECT_EQ(b->pauses, 1);
}

TEST_F(CoreClipTest, SecondCullingStartIsRefusedBeforeAnythingChanges) {
    auto stage = vh::make<vh::Stage>();
    EXPECT_TRUE(CoreClip::initCheck(stage.get()));
    // The default margins widen the stage, 800 + 300 for activation on the right, and the outer
    // limit lies another 300 further. No task exists yet, because culling wasn't asked for, and so
    // a later call may still start it.
    EXPECT_EQ(CoreClip::actX, 800 + 300);
    EXPECT_EQ(CoreClip::mdActY, -300 - 200);
    EXPECT_EQ(CoreClip::sdActX, 800 + 300 + 300);
    EXPECT_FALSE(CoreClip::ftA);
    EXPECT_TRUE(CoreClip::initCheck(stage.get(), 100, 100, 100, true));
    auto task = CoreClip::ftA;
    ASSERT_TRUE(task);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CoreClip::initCheck(stage.get(), 5, 5, 5, true));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("You may not call initCheck twice"), std::string::npos);
    EXPECT_EQ(CoreClip::ftA, task);
    // 800 + 100 from the accepted call; the refused one would have left 805.
    EXPECT_EQ(CoreClip::actX, 900);
    EXPECT_TRUE(CoreClip::gameActivate);
}

TEST_F(CoreClipTest, CullingActivatesAndDeactivatesWithABuffer) {
    auto stage = vh::make<vh::Stage>();
    // This object is initialised before culling starts and is on no stage. It stays inactive while
    // the one added later is switched on.
    auto early = vh::make<Clip>();
    early->mayActivate = true;
    early->init();
    CoreClip::initCheck(stage.get(), 100, 100, 100, true);
    auto c = vh::make<Clip>();
    c->mayActivate = true;
    stage->addChild(c);
    c->init();
    c->setX(400);
    fm->onFrame();
    EXPECT_TRUE(c->active);
    EXPECT_FALSE(early->active);
    // With 100 for margin and buffer, activation ends at -100 and deactivation begins at -200. At
    // -150 the object keeps its state, so one hovering near the edge doesn't flicker; at -250 it
    // is switched off and hidden.
    c->setX(-150);  // outside the activation area, inside the buffer
    fm->onFrame();
    EXPECT_TRUE(c->active);
    c->setX(-250);
    fm->onFrame();
    EXPECT_FALSE(c->active);
    EXPECT_FALSE(c->visible());
}

}  // namespace
}  // namespace varnholt
