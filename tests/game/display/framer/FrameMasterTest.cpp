/*
 * Checks in which order, on which frames and for how long the frame scheduler runs its tasks.
 * Tasks append words to a shared log, a frame is run by hand, and the log is compared with the
 * expected order. Each frame runs the tween group, then the group of the current mode, then the
 * generic group, and most cases follow from when a group's list is fixed. Later tests cover who
 * keeps a task alive, how the scheduler hears stage frames, and that steady running allocates no
 * memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/display/framer/DelayedTask.h"
#include "game/display/framer/FrameMaster.h"
#include "game/display/framer/FrameTask.h"
#include "game/support/AllocationCounter.h"
#include "platform/display/Stage.h"
#include "platform/tween/FrameTweens.h"

using namespace varnholt;
using vh::Ref;

namespace {

using Log = std::vector<std::string>;

// A scheduler of its own per test, with the game's modes declared ("interface" current).
struct Scheduler : ::testing::Test {
    Ref<FrameMaster> fm = vh::make<FrameMaster>();
    Log log;

    // A new scheduler stands in "default"; naming the modes moves it to the first of them. A task
    // made without a mode takes the mode current at that moment, so the order of setCurrentMode
    // and create matters in the tests below.
    void SetUp() override { fm->setPossibleModes({"interface", "playing", "paused", "generic"}); }

    // The word is copied into the closure because the parameter is gone once this returns. The log
    // is reached through the fixture, so the function may only run while the fixture exists.
    FrameTask::Function note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // Clearing first means the result holds this frame alone. It is returned as a copy, since the
    // next call empties the log again.
    Log frame() {
        log.clear();
        fm->onFrame();
        return log;
    }
    // Frame numbers (1-based) on which `what` was logged, over `frames` frames.
    std::vector<int> runsOver(int frames, const std::string& what) {
        // Frames are counted from this call, not from the making of the task. A task that runs
        // twice in one frame puts its number in twice.
        std::vector<int> on;
        for (int f = 1; f <= frames; ++f) {
            Log l = frame();
            for (const auto& x : l)
                if (x == what) on.push_back(f);
        }
        return on;
    }
};

}  // namespace

TEST_F(Scheduler, GroupsRunTweenThenCurrentThenGeneric) {
    // The generic task is made first and the tween task last, so the logged order can only come
    // from the groups, not from the order of making.
    auto g = FrameTask::create(note("generic"), true, 0, 1, 0, "generic");
    auto i = FrameTask::create(note("interface"));
    auto p = FrameTask::create(note("playing"), true, 0, 1, 0, "playing");
    auto t = FrameTask::create(note("tween"), true, 0, 1, 0, "tween");
    EXPECT_EQ(frame(), (Log{"tween", "interface", "generic"}));
    fm->setCurrentMode("playing");
    EXPECT_EQ(frame(), (Log{"tween", "playing", "generic"}));
}

TEST_F(Scheduler, ReregistrationMovesATaskToTheEnd) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*touch)(FrameTask&);
    };
    const Case cases[] = {
        {"off and on", [](FrameTask& t) { t.setEnabled(false); t.setEnabled(true); }},
        {"mode there and back", [](FrameTask& t) { t.setMode("playing"); t.setMode("interface"); }},
        {"priority, any value", [](FrameTask& t) { t.setPriority(10000000); }},
        {"same priority", [](FrameTask& t) { t.setPriority(t.priority()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = FrameTask::create(note("A"));
        auto b = FrameTask::create(note("B"));
        EXPECT_EQ(frame(), (Log{"A", "B"}));
        // Each of these changes sends A behind B. The priority's value plays no part: both
        // 10000000 and the task's own priority give the same result.
        c.touch(*a);
        EXPECT_EQ(frame(), (Log{"B", "A"}));
        // Registering again what is registered keeps the place.
        fm->addTaskToList(*b);
        a->setEnabled(true);
        EXPECT_EQ(frame(), (Log{"B", "A"}));
        // Enabled tasks stay with the scheduler after the local references are gone, so they would
        // log into the next case if left on.
        a->setEnabled(false);
        b->setEnabled(false);
    }
}

TEST_F(Scheduler, CadencyAndRepeats) {
    struct Case {
        const char* name;
        int cadency;
        int repeats;
        std::vector<int> frames;
    };
    // A cadency of n runs on frames n, 2n, 3n and so on, and 0 repeats means no limit. With
    // cadency 4 and two repeats the task runs on frames 4 and 8 and is then off.
    const Case cases[] = {
        {"cadency 0 runs every frame", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"negative cadency runs every frame", -4, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"cadency 3 without limit", 3, 0, {3, 6, 9}},
        {"cadency 1, two repeats", 1, 2, {1, 2}},
        {"cadency 3, one repeat", 3, 1, {3}},
        {"cadency 4, two repeats", 4, 2, {4, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = FrameTask::create(note("t"), true, 0, c.cadency, c.repeats);
        EXPECT_EQ(runsOver(10, "t"), c.frames);
        // Ten frames are enough to use up every limited case, the longest needing 4 * 2 = 8, so
        // only the unlimited ones are still on.
        EXPECT_EQ(t->enabled(), c.repeats == 0);
        t->setEnabled(false);
    }
}

TEST_F(Scheduler, LimitedTaskIsOffBeforeItsLastRun) {
    std::vector<bool> enabledDuringRun;
    Ref<FrameTask> t;
    // The function refers to t, which is assigned only when create returns; that works because the
    // first run comes in a later frame. Of the four frames, the last two add no entry.
    t = FrameTask::create([&] { enabledDuringRun.push_back(t->enabled()); }, true, 0, 1, 2);
    for (int f = 0; f < 4; ++f) frame();
    EXPECT_EQ(enabledDuringRun, (std::vector<bool>{true, false}));
}

TEST_F(Scheduler, LimitedTaskSwitchedOnFromItsFunctionRunsOnceMore) {
    int runs = 0;
    Ref<FrameTask> t;
    t = FrameTask::create([&] {
        ++runs;
        // The task is already off when its last run begins, so switching it on here is not undone
        // afterwards and grants one more run. The test on runs keeps that second run from granting
        // a third.
        if (runs == 1) t->setEnabled(true);
    }, true, 0, 1, 1);
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(t->enabled());
}

TEST_F(Scheduler, CountedTaskSwitchedOffKeepsItsCountdown) {
    auto t = FrameTask::create(note("t"), true, 0, 3);
    frame();
    frame();
    // Two of the three frames are counted by now. The frame spent off does not count, so the task
    // runs on the first frame after it is back on, and then three frames later.
    t->setEnabled(false);
    frame();
    t->setEnabled(true);
    EXPECT_EQ(runsOver(4, "t"), (std::vector<int>{1, 4}));
    t->reset();
    EXPECT_EQ(runsOver(3, "t"), (std::vector<int>{3}));
}

TEST_F(Scheduler, CadencySetterSwitchesSteps) {
    auto t = FrameTask::create(note("t"));
    t->setCadency(2);
    EXPECT_EQ(runsOver(4, "t"), (std::vector<int>{2, 4}));
    t->setCadency(0);  // plain step again: every frame, c stays 0
    EXPECT_EQ(t->cadency(), 0);
    EXPECT_EQ(runsOver(3, "t"), (std::vector<int>{1, 2, 3}));

    auto limited = FrameTask::create(note("l"), true, 0, 1, 2);
    // The limit of two runs given at creation survives the new cadency: runs on frames 3 and 6,
    // then off. The other task still logs "t" meanwhile, which runsOver filters out.
    limited->setCadency(3);  // counted and limited
    EXPECT_EQ(runsOver(7, "l"), (std::vector<int>{3, 6}));
    EXPECT_FALSE(limited->enabled());
    t->setEnabled(false);
}

TEST_F(Scheduler, DelayOfZeroRunsInTheNextGenericGroup) {
    struct Case {
        const char* maker;
        const char* mode;
        Log firstFrame;
        Log secondFrame;
    };
    // The generic group comes last, so a maker in an earlier group still gets its delayed task
    // into the same frame. A generic maker is too late: the order of that group was fixed when it
    // began.
    const Case cases[] = {
        {"a tween task", "tween", {"maker", "delayed"}, {"maker"}},
        {"a current-mode task", "playing", {"maker", "delayed"}, {"maker"}},
        {"a generic task", "generic", {"maker"}, {"maker", "delayed"}},
    };
    fm->setCurrentMode("playing");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maker);
        bool made = false;
        auto maker = FrameTask::create([&] {
            log.push_back("maker");
            // "paused" is never current in this test, so the task running at all shows that a
            // delay of 0 ignores the mode it is given. The flag limits each maker to one delayed
            // task.
            if (!made) DelayedTask::create(note("delayed"), 0, "paused");
            made = true;
        }, true, 0, 1, 0, c.mode);
        EXPECT_EQ(frame(), c.firstFrame);
        EXPECT_EQ(frame(), c.secondFrame);
        maker->setEnabled(false);
    }
    // Made between frames (a timer, a press): the next frame's generic group.
    DelayedTask::create(note("delayed"), 0);
    EXPECT_EQ(frame(), (Log{"delayed"}));
}

TEST_F(Scheduler, DelayOfOneFromTweenRunsLaterInTheSameFrame) {
    bool made = false;
    auto maker = FrameTask::create([&] {
        log.push_back("maker");
        if (!made) DelayedTask::create(note("delayed"), 1, "interface");
        made = true;
    }, true, 0, 1, 0, "tween");
    // The interface group has not begun when the tween task runs, so this very frame counts as the
    // one frame of delay.
    EXPECT_EQ(frame(), (Log{"maker", "delayed"}));

    // From a task of the current mode: the next frame.
    auto inMode = FrameTask::create([&] { DelayedTask::create(note("late")); }, true, 0, 1, 1);
    EXPECT_EQ(frame(), (Log{"maker"}));
    EXPECT_EQ(frame(), (Log{"maker", "late"}));
    maker->setEnabled(false);
}

TEST_F(Scheduler, DelaysCountOnlyFramesOfTheirMode) {
    auto d = DelayedTask::create(note("fired"), 10);  // "interface"
    for (int f = 0; f < 4; ++f) frame();
    fm->setCurrentMode("playing");
    // None of these 20 frames counts towards the delay, because the task belongs to "interface".
    for (int f = 0; f < 20; ++f) EXPECT_TRUE(frame().empty());
    fm->setCurrentMode("interface");
    // Four of ten frames were used before the mode changed, which leaves six.
    EXPECT_EQ(runsOver(8, "fired"), (std::vector<int>{6}));
    EXPECT_FALSE(d->enabled());

    // Switched on again: once more, one delay later.
    d->setEnabled(true);
    // Switching it on again starts a full delay of ten, not the remainder of an old one.
    EXPECT_EQ(runsOver(12, "fired"), (std::vector<int>{10}));
}

TEST_F(Scheduler, CancelledDelayNeverRuns) {
    auto d = DelayedTask::create(note("fired"), 3);
    frame();
    d->setEnabled(false);
    // Two frames of the delay were left, so five frames would have shown a run.
    EXPECT_TRUE(runsOver(5, "fired").empty());
}

TEST_F(Scheduler, DelayedTasksEndingTogetherRunInOrderOfMaking) {
    // The three delays start one frame apart and are each one shorter, so all end in the third
    // frame. The returned references are dropped at once; the scheduler itself keeps enabled tasks
    // alive.
    DelayedTask::create(note("first"), 3);
    frame();
    DelayedTask::create(note("second"), 2);
    frame();
    DelayedTask::create(note("third"), 1);
    EXPECT_EQ(frame(), (Log{"first", "second", "third"}));
}

TEST_F(Scheduler, ModeChangeByATaskTakesEffectNextFrame) {
    fm->setCurrentMode("playing");
    auto before = FrameTask::create(note("p1"));
    auto changer = FrameTask::create([&] {
        log.push_back("pause");
        fm->setCurrentMode("paused");
    });
    auto after = FrameTask::create(note("p2"));
    auto paused = FrameTask::create(note("paused"), true, 0, 1, 0, "paused");
    auto generic = FrameTask::create(note("g"), true, 0, 1, 0, "generic");
    // The current group is chosen before its tasks run, so "p2" still follows the change and
    // "paused" has to wait for the next frame.
    EXPECT_EQ(frame(), (Log{"p1", "pause", "p2", "g"}));
    EXPECT_EQ(frame(), (Log{"paused", "g"}));
}

TEST_F(Scheduler, ModeChangeByATweenTaskTakesEffectInTheSameFrame) {
    // The tween group runs before the current mode is looked up, so the new mode already decides
    // this frame and the interface task is passed over.
    auto switcher = FrameTask::create([&] { fm->setCurrentMode("playing"); }, true, 0, 1, 1, "tween");
    auto playing = FrameTask::create(note("playing"), true, 0, 1, 0, "playing");
    auto interface = FrameTask::create(note("interface"));
    EXPECT_EQ(frame(), (Log{"playing"}));
}

TEST_F(Scheduler, CurrentGenericOrTweenRunsTwice) {
    for (const char* mode : {"generic", "tween"}) {
        SCOPED_TRACE(mode);
        fm->setCurrentMode(mode);
        auto t = FrameTask::create(note("t"), true, 0, 1, 0, mode);
        // The group runs once in its fixed place and once more as the current mode.
        EXPECT_EQ(frame(), (Log{"t", "t"}));
        // A task left on in "generic" would also run in the next round, where that group still has
        // its fixed place.
        t->setEnabled(false);
    }
}

TEST_F(Scheduler, TweensMoveOnlyInFramesOfTheirMode) {
    double value = 0;
    auto tween = vh::FrameTweens::to([&] { return value; }, [&](double v) { value = v; }, 4, 4,
                                     vh::FrameTweenOptions().mode("playing"));
    frame();  // "interface"
    EXPECT_EQ(value, 0);
    fm->setCurrentMode("playing");
    frame();
    frame();
    // Two of the four frames have counted, which is halfway from 0 to 4; the earlier "interface"
    // frame added nothing.
    EXPECT_DOUBLE_EQ(value, 2);
    fm->setCurrentMode("paused");
    frame();
    EXPECT_DOUBLE_EQ(value, 2);
    // The tween is only half done and its functions refer to the local value, so it has to be
    // dropped before the test returns.
    vh::FrameTweens::clear();
}

TEST_F(Scheduler, EmptyModeTakesTheCurrentMode) {
    fm->setCurrentMode("playing");
    // The empty mode is resolved here, once. The task does not follow later mode changes, so it is
    // silent when "interface" becomes current.
    auto t = FrameTask::create(note("t"), true, 0, 1, 0, "");
    EXPECT_EQ(t->mode(), "playing");
    fm->setCurrentMode("interface");
    EXPECT_TRUE(frame().empty());
}

TEST_F(Scheduler, OrderOfADispatchIsFixedWhenItBegins) {
    // Declared ahead of the first task so that its function can refer to tasks made after it.
    Ref<FrameTask> b, c, late;
    auto a = FrameTask::create([&] {
        log.push_back("A");
        if (log.size() > 1) return;
        b->setEnabled(false);                    // still reached, does nothing
        c->setEnabled(false);                    // off and on: old place now, end later
        c->setEnabled(true);
        late = FrameTask::create(note("late"));  // first run next frame
    });
    b = FrameTask::create(note("B"));
    c = FrameTask::create(note("C"));
    auto d = FrameTask::create(note("D"));
    EXPECT_EQ(frame(), (Log{"A", "C", "D"}));
    // The moves made during the first frame show now: C stands behind D, and the task made during
    // that dispatch comes after both.
    EXPECT_EQ(frame(), (Log{"A", "D", "C", "late"}));
}

TEST_F(Scheduler, FunctionMayReplaceItselfWhileRunning) {
    Ref<FrameTask> t;
    std::string word = "first";
    t = FrameTask::create([&, word] {
        log.push_back(word);
        // The closure being run holds its own copy of the word, and the next line still reads it.
        // It must therefore outlive this assignment, and the new function first runs in the next
        // frame.
        t->ts = [this] { log.push_back("second"); };
        log.push_back(word + " again");  // its own captures are still alive
    });
    EXPECT_EQ(frame(), (Log{"first", "first again"}));
    EXPECT_EQ(frame(), (Log{"second"}));
    t->setTask(note("third"));
    EXPECT_EQ(frame(), (Log{"third"}));
}

TEST_F(Scheduler, SchedulerOwnsEnabledTasksOnly) {
    std::vector<std::weak_ptr<FrameTask>> fired;
    // Only weak references are kept, so the scheduler is the sole owner. The delays are 1, 2 or 3
    // frames, so all have fired within the five frames below.
    for (int i = 0; i < 100; ++i) fired.push_back(DelayedTask::create([] {}, 1 + i % 3));
    std::weak_ptr<FrameTask> kept = FrameTask::create([] {});
    for (int f = 0; f < 5; ++f) frame();
    EXPECT_FALSE(kept.expired());
    int alive = 0;
    for (auto& w : fired) alive += !w.expired();
    // Fired tasks can linger in a slot until the list is compacted, so the test asks for fewer
    // than 100 alive, not for none. The registered count below leaves such slots out.
    EXPECT_LT(alive, 100);  // released once their slots are compacted
    EXPECT_EQ(fm->registeredCount("interface"), 1u);
}

TEST_F(Scheduler, LowerPriorityFrameListenersRunAfterEveryGroup) {
    struct After : vh::Object {
        Log* log;
        void onFrame(vh::Event&) { log->push_back("after"); }
    } after;
    // A local struct cannot reach the fixture's members, so it is handed a pointer to the log.
    after.log = &log;
    fm->addEventListener(FrameMaster::FRAME, &after, &After::onFrame, -999999999);
    auto g = FrameTask::create(note("g"), true, 0, 1, 0, "generic");
    EXPECT_EQ(frame(), (Log{"g", "after"}));
}

TEST_F(Scheduler, StageFrameRunsTheSchedulerOffTheTree) {
    auto stage = vh::make<vh::Stage>();
    auto t = FrameTask::create(note("t"));
    // frame() is not used here, so the log has to be emptied by hand; it then collects both stage
    // frames.
    log.clear();
    stage->advanceFrame();
    stage->advanceFrame();
    EXPECT_EQ(log, (Log{"t", "t"}));
    EXPECT_EQ(fm->parent(), nullptr);
}

// Tests start from a released game scheduler: once released, it and its tasks hear no more
// frames, and the next one starts in the default mode with no tasks.
TEST_F(Scheduler, AReleasedGameSchedulerHearsNoMoreFramesAndTheNextStartsAfresh) {
    auto stage = vh::make<vh::Stage>();
    FrameMaster& game = FrameMaster::instance();
    // Moves the scheduler away from its default mode, so that the default found in the next one
    // shows a fresh start.
    game.setCurrentMode("playing");
    auto t = FrameTask::create(note("game"), true, 0, 1, 0, "playing");
    log.clear();
    stage->advanceFrame();
    EXPECT_EQ(log, (Log{"game"}));
    // The test still holds the task, so the silence that follows is not merely the result of the
    // task being destroyed.
    FrameMaster::releaseInstance();
    log.clear();
    stage->advanceFrame();
    EXPECT_TRUE(log.empty());
    FrameMaster& next = FrameMaster::instance();
    EXPECT_EQ(next.currentMode(), FrameMaster::DEFAULT_MODE);
    EXPECT_EQ(next.registeredCount("playing"), 0u);
}

TEST_F(Scheduler, ChangeModeIsSentWhenTheModeIsWritten) {
    auto other = vh::make<FrameMaster>();
    int changes = 0;
    other->addEventListener(FrameMaster::CHANGE_MODE, [&](vh::Event&) { ++changes; });
    EXPECT_EQ(other->currentMode(), "default");
    other->setPossibleModes({"interface", "playing"});
    EXPECT_EQ(other->currentMode(), "interface");
    // Declaring modes again leaves the current one alone, even though "interface" is no longer in
    // the list. Neither declaration sends the event, not even the one that moved the mode from
    // "default"; only setCurrentMode does.
    other->setPossibleModes({"playing"});
    EXPECT_EQ(other->currentMode(), "interface");
    EXPECT_EQ(changes, 0);
    other->setCurrentMode("playing");
    EXPECT_EQ(changes, 1);
}

TEST_F(Scheduler, SteadyFramesAllocateNothing) {
    std::vector<Ref<FrameTask>> tasks;
    // Mode and cadency go together by index: interface tasks run every frame, generic ones every
    // third and tween ones every fourth. The playing tasks stay registered but idle, as that mode
    // is never current.
    const char* modes[] = {"interface", "playing", "generic", "tween"};
    int sum = 0;
    for (int i = 0; i < 2000; ++i)
        tasks.push_back(FrameTask::create([&sum] { ++sum; }, true, 0, 1 + i % 4, 0, modes[i % 4]));
    // Churn every frame: a delayed task fires and re-arms, a task changes place.
    Ref<DelayedTask> delay = DelayedTask::create([&] { delay->setEnabled(true); }, 2);
    Ref<FrameTask> toggler = FrameTask::create([&] {
        tasks[7]->setEnabled(false);
        tasks[7]->setEnabled(true);
    });
    // Warm-up: with tasks leaving and rejoining every frame, the lists first have to grow to their
    // lasting size. Growth after this point would count as an allocation.
    for (int f = 0; f < 200; ++f) frame();
    EXPECT_EQ(varnholt::testing::allocationsDuring([&] {
        for (int f = 0; f < 100; ++f) fm->onFrame();
    }), 0u);
    EXPECT_GT(sum, 0);
}

TEST_F(Scheduler, ATaskOffButRegisteredIsReleasedWhenSwitchedOffAgain) {
    // A mode or priority given while off registers the task without switching it on.
    auto a = FrameTask::create(note("A"), false);
    auto b = FrameTask::create(note("B"));
    a->setMode("interface");
    EXPECT_EQ(fm->registeredCount("interface"), 2u);
    a->setPriority(5);
    EXPECT_EQ(fm->registeredCount("interface"), 2u);
    EXPECT_EQ(frame(), (Log{"B"}));
    // The owner ends and switches its task off: the scheduler lets go of it.
    a->setEnabled(false);
    EXPECT_EQ(fm->registeredCount("interface"), 1u);
    // Once its mode's list is compacted, nothing holds it any more.
    std::weak_ptr<FrameTask> released = a;
    a.reset();
    // Forty tasks that each run once leave enough dead slots behind in a single frame for the list
    // to be compacted.
    for (int i = 0; i < 40; ++i) FrameTask::create([] {}, true, 0, 1, 1);
    frame();
    EXPECT_TRUE(released.expired());
    // Switched on afterwards, a released task takes the end of the order.
    auto c = FrameTask::create(note("C"), false);
    c->setPriority(1);
    c->setEnabled(false);
    auto d = FrameTask::create(note("D"));
    c->setEnabled(true);
    // C was made and given a priority before D existed, but being switched off gave up that place.
    EXPECT_EQ(frame(), (Log{"B", "D", "C"}));
}
