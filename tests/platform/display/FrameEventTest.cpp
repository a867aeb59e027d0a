/*
 * Checks what one call of stage->advanceFrame() does and in what order: timelines advance down the
 * tree, the FRAME event goes to every listening object on or off the tree, then frame scripts run
 * down the tree. Ticker and Clip objects write their names into one shared log, and each test
 * compares that log with the expected sequence. The listening objects sit in
 * FrameListenerRegistry, reached through static calls, so the tests also watch objects enter,
 * leave and re-enter it, even in the middle of a broadcast.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/FrameListenerRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace vh;

namespace {

// The handlers write through log without a null check, so it must be set before the first frame
// that reaches them.
struct Ticker : Sprite {
    std::vector<std::string>* log = nullptr;
    void onFrame(Event&) { log->push_back(name()); }
    void onFrameLate(Event&) { log->push_back(name() + "-late"); }
};

// A container that records the frame hooks, to check the order of one frame.
struct Clip : Sprite {
    std::vector<std::string>* log = nullptr;
    void advanceTimelines() override {
        log->push_back(name() + ".advance");
        // The name is logged before Sprite passes the call on to the children, which is why a
        // parent appears ahead of them in the log.
        Sprite::advanceTimelines();
    }
    void runFrameScripts() override {
        log->push_back(name() + ".scripts");
        Sprite::runFrameScripts();
    }
};

struct FrameEvent : ::testing::Test {
    Ref<Stage> stage = make<Stage>();
    std::vector<std::string> log;

    Ref<Ticker> ticker(const std::string& name) {
        auto t = make<Ticker>();
        t->setName(name);
        t->log = &log;
        return t;
    }
};

}  // namespace

// The broadcast sorts objects, not single listeners. An object is placed by its highest listener
// priority, so eager's priority 0 listener still runs ahead of offTree's, although offTree
// registered first.
TEST_F(FrameEvent, ReachesObjectsOnAndOffTheTreeByPriorityThenFirstRegistration) {
    auto onTree = ticker("onTree"), offTree = ticker("offTree"), late = ticker("avatars"), eager = ticker("eager");
    stage->addChild(onTree);
    late->addEventListener(DisplayEvents::FRAME, late.get(), &Ticker::onFrame, -999999999);
    offTree->addEventListener(DisplayEvents::FRAME, offTree.get(), &Ticker::onFrame);
    onTree->addEventListener(DisplayEvents::FRAME, onTree.get(), &Ticker::onFrame);
    eager->addEventListener(DisplayEvents::FRAME, eager.get(), &Ticker::onFrame);
    eager->addEventListener(DisplayEvents::FRAME, eager.get(), &Ticker::onFrameLate, 5);
    stage->advanceFrame();
    // eager's highest priority (5) puts it first; its own listeners keep their own order.
    EXPECT_EQ(log, (std::vector<std::string>{"eager-late", "eager", "offTree", "onTree", "avatars"}));

    log.clear();
    eager->removeEventListener(DisplayEvents::FRAME, eager.get(), &Ticker::onFrameLate);
    stage->advanceFrame();
    // Priority 0 now: eager keeps the place of its first registration, after onTree.
    EXPECT_EQ(log, (std::vector<std::string>{"offTree", "onTree", "eager", "avatars"}));
}

TEST_F(FrameEvent, StoppingAndStartingAgainMovesBehind) {
    auto a = ticker("a"), b = ticker("b");
    a->addEventListener(DisplayEvents::FRAME, a.get(), &Ticker::onFrame);
    b->addEventListener(DisplayEvents::FRAME, b.get(), &Ticker::onFrame);
    // This was a's only FRAME listener, so a leaves the registry and loses its place. The listener
    // added below enters it anew behind b, giving "b", "a-fn".
    a->removeEventListener(DisplayEvents::FRAME, a.get(), &Ticker::onFrame);
    EXPECT_FALSE(FrameListenerRegistry::contains(a.get()));
    ListenerId id = a->addEventListener(DisplayEvents::FRAME, [&](Event&) { log.push_back("a-fn"); });
    stage->advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a-fn"}));
    a->removeListener(id);
    b->removeAllListeners();
    EXPECT_FALSE(FrameListenerRegistry::contains(a.get()));
    EXPECT_FALSE(FrameListenerRegistry::contains(b.get()));
}

TEST_F(FrameEvent, ObjectsDestroyedOrAddedDuringTheBroadcast) {
    auto killer = ticker("killer"), victim = ticker("victim");
    Ref<Ticker> newcomer;
    killer->addEventListener(DisplayEvents::FRAME, killer.get(), &Ticker::onFrame);
    victim->addEventListener(DisplayEvents::FRAME, victim.get(), &Ticker::onFrame);
    killer->addEventListener(DisplayEvents::FRAME, [&](Event&) {
        // The victim is registered after the killer and dies before its turn, so it must not be
        // called. On the second frame this reset does nothing.
        victim.reset();
        if (!newcomer) {
            // Made only once, during the first broadcast. It is not called in that one, and is
            // first heard in the second frame.
            newcomer = ticker("newcomer");
            newcomer->addEventListener(DisplayEvents::FRAME, newcomer.get(), &Ticker::onFrame);
        }
    });
    stage->advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"killer"}));
    log.clear();
    stage->advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"killer", "newcomer"}));
}

// Members that stop listening during a broadcast: the one being called, one further on (not
// called any more) and one that starts again at once (called from the next broadcast on,
// behind the others).
TEST_F(FrameEvent, MembersLeavingDuringTheBroadcast) {
    auto a = ticker("a"), b = ticker("b"), c = ticker("c"), d = ticker("d");
    for (const auto& t : {a, b, c, d}) t->addEventListener(DisplayEvents::FRAME, t.get(), &Ticker::onFrame);
    // Sizes are compared with this starting value rather than a fixed number, so other entries in
    // the registry would not matter.
    std::size_t before = FrameListenerRegistry::size();
    bool first = true;
    // Runs after a's onFrame, which has already logged "a". This listener stays, so a remains
    // registered after onFrame is removed but logs nothing more.
    a->addEventListener(DisplayEvents::FRAME, [&](Event&) {
        if (!first) return;
        first = false;
        a->removeEventListener(DisplayEvents::FRAME, a.get(), &Ticker::onFrame);
        c->removeListenersOf(c.get());
        b->removeListenersOf(b.get());
        b->addEventListener(DisplayEvents::FRAME, b.get(), &Ticker::onFrame);
        // Of the four, only c is gone for good: a still has this listener and b came back, so the
        // size drops by one.
        EXPECT_EQ(FrameListenerRegistry::size(), before - 1);
    });
    stage->advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(FrameListenerRegistry::size(), before - 1);
    EXPECT_FALSE(FrameListenerRegistry::contains(c.get()));
    log.clear();
    // The order is now a, d, b. Here d logs first and then drops all its listeners while being
    // called, and b behind it must still be reached.
    d->addEventListener(DisplayEvents::FRAME, [&](Event&) { d->removeAllListeners(); });
    stage->advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"d", "b"}));
    EXPECT_FALSE(FrameListenerRegistry::contains(d.get()));
    log.clear();
    stage->advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(FrameEvent, DeadOwnersListenerDoesNotKeepTheObjectListening) {
    auto host = ticker("host");
    {
        // The owner lives on the stack and ends with this block, while host keeps the
        // registration. Had the handler still run, "owner" would be in the log.
        Ticker owner;
        owner.log = &log;
        owner.setName("owner");
        host->addEventListener(DisplayEvents::FRAME, &owner, &Ticker::onFrame);
    }
    stage->advanceFrame();
    EXPECT_TRUE(log.empty());
    host->addEventListener(DisplayEvents::FRAME, host.get(), &Ticker::onFrame, 3);
    EXPECT_EQ(host->frameListenerPriority(), 3);
}

TEST_F(FrameEvent, OneFrameAdvancesThenBroadcastsThenRunsScripts) {
    auto clip = make<Clip>();
    clip->setName("clip");
    clip->log = &log;
    auto inner = make<Clip>();
    inner->setName("inner");
    inner->log = &log;
    clip->addChild(inner);
    stage->addChild(clip);
    auto t = ticker("tick");
    t->addEventListener(DisplayEvents::FRAME, t.get(), &Ticker::onFrame);
    // Off the stage, its hooks are not called, unlike the ticker, which hears FRAME without being
    // in the tree.
    auto offTree = make<Clip>();
    offTree->setName("offTree");
    offTree->log = &log;
    stage->advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"clip.advance", "inner.advance", "tick", "clip.scripts",
                                             "inner.scripts"}));
    EXPECT_EQ(stage->frameCount(), 1u);
}

TEST_F(FrameEvent, ChildRemovedByAnEarlierSiblingsScriptIsSkipped) {
    auto parent = make<Clip>();
    parent->setName("parent");
    parent->log = &log;
    auto first = make<Clip>(), second = make<Clip>();
    first->setName("first");
    second->setName("second");
    first->log = second->log = &log;
    parent->addChild(first);
    parent->addChild(second);
    stage->addChild(parent);
    struct Remover : Clip {
        DisplayObjectContainer* from = nullptr;
        DisplayObject* victim = nullptr;
        // Neither logs nor calls the base, so "remover.scripts" is missing from the expected log.
        void runFrameScripts() override { from->removeChild(victim); }
    };
    auto remover = make<Remover>();
    remover->from = parent.get();
    remover->victim = second.get();
    remover->setName("remover");
    remover->log = &log;
    // Index 1 puts the remover between first and second, so its script runs just before second's
    // turn.
    parent->addChildAt(remover, 1);
    second.reset();  // only the parent owns it now
    stage->advanceFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent.advance", "first.advance", "remover.advance", "second.advance",
                                             "parent.scripts", "first.scripts"}));
}
