/*
 * Runs the application's main loop without a window on a virtual clock and checks the order in
 * which input, timers, frame events and rendering happen. The fixture's listeners and its
 * presenter write short words into one shared log, and most tests compare that log with an
 * expected list. Input comes from a small text script whose lines start with the frame they belong
 * to. Time passes only when the loop or a test advances the clock, so ticks and frame times can be
 * worked out exactly.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/InputScript.h"
#include "platform/app/Presenter.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

using namespace vh;

namespace {

struct Log {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
};

// Draws nothing; it logs the frame number, so a render takes its place in the same sequence as the
// events. The log is not owned and must outlive the presenter.
struct RecordingPresenter : Presenter {
    Log* log;
    explicit RecordingPresenter(Log* l) : log(l) {}
    void present(Stage&, std::uint64_t frame) override { log->add("render" + std::to_string(frame)); }
};

// Members are built in the order declared: app needs clock and stage, and presenter needs log.
// script is a member because app is given its address and reads from it during later frames.
struct Loop : ::testing::Test {
    Clock clock;
    Ref<Stage> stage = make<Stage>();
    Application app{stage, clock};
    Log log;
    RecordingPresenter presenter{&log};
    InputScript script;

    Loop() {
        clock.useVirtualTime(0);
        app.setHeadless(true);
        app.setPresenter(&presenter);
        stage->addEventListener(DisplayEvents::FRAME, [this](Event&) { log.add("frame"); });
        for (const std::string* type : {&PointerEvent::POINTER_DOWN, &PointerEvent::POINTER_UP, &PointerEvent::POINTER_MOVE})
            stage->addEventListener(*type, [this, type](Event&) { log.add(*type); });
        stage->addEventListener(DisplayEvents::ACTIVATE, [this](Event&) { log.add("activate"); });
        stage->addEventListener(DisplayEvents::DEACTIVATE, [this](Event&) { log.add("deactivate"); });
    }
    // The log without the per-frame event and the renders.
    std::vector<std::string> inputsLogged() const {
        std::vector<std::string> inputs;
        for (const auto& l : log.lines)
            if (l != "frame" && l.rfind("render", 0) != 0) inputs.push_back(l);
        return inputs;
    }
    void useScript(const std::string& text) {
        std::istringstream in(text);
        std::ostringstream err;
        script = InputScript::parse(in, "test", err);
        // A failed assertion leaves this helper, not the calling test, which would then run
        // without an event source.
        ASSERT_EQ(err.str(), "");
        app.setEventSource(&script);
    }
};

}  // namespace

TEST_F(Loop, OneFrameRunsInputTimersNoticesAdvanceWatchersThenRender) {
    useScript("1 press 10 10\n");
    Timer timer(1, 1, clock);
    timer.addEventListener(Timer::TIMER, [this](Event&) { log.add("timer"); });
    // The later phase is registered first on purpose: the log shows "notices" before "watchers",
    // so the phase sets the order and not the registration.
    app.addFrameHook(Application::HookPhase::afterAdvance, "watch", [this] { log.add("watchers"); });
    app.addFrameHook(Application::HookPhase::notices, "sound", [this] { log.add("notices"); });
    timer.start();
    clock.advance(2);  // the tick came due before the input arrived
    app.runFrame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"timer", "pointerDown", "notices", "frame", "watchers",
                                                   "render1"}));
}

TEST_F(Loop, InputComesAfterTicksDueBeforeItsFrameAndBeforeThoseDueAtIt) {
    useScript("2 press 10 10\n");
    // Frame 2 starts at 1000 / 45 = 22.2 ms. The 10 ms tick falls before it and precedes the
    // press; the other tick is due exactly at the start and follows the press.
    Timer early(10, 1, clock), onTime(1000.0 / 45, 1, clock);
    early.addEventListener(Timer::TIMER, [this](Event&) { log.add("early"); });
    onTime.addEventListener(Timer::TIMER, [this](Event&) { log.add("onTime"); });
    early.start();
    onTime.start();
    app.run(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"frame", "render1", "early", "pointerDown", "onTime",
                                                   "frame", "render2"}));
}

TEST_F(Loop, TimersFireBetweenFramesOnTheVirtualClock) {
    Timer timer(100, 0, clock);
    std::vector<std::uint64_t> ticks;
    // The ticks at 200 and 400 ms fall exactly on the starts of frames 10 and 19 and count for
    // those frames. The one at 300 comes after frame 14 starts at 288.9, so it belongs to frame
    // 15.
    timer.addEventListener(Timer::TIMER, [&](Event&) { ticks.push_back(app.frame()); });
    timer.start();
    app.run(20);
    // Frame n starts at (n - 1) * 1000 / 45 ms: 100 ms is reached in frame 6, 200 in frame 10...
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{6, 10, 15, 19}));
    // Twenty intervals make 444.4 ms: the clock already stands at the start of frame 21, and the
    // value is cut to whole milliseconds.
    EXPECT_EQ(clock.monotonicMs(), 444);
}

TEST_F(Loop, AFrameRateChangeSetsTheNextInterval) {
    stage->addEventListener(DisplayEvents::FRAME, [this](Event&) {
        if (app.frame() == 2) stage->setFrameRate(15);
    });
    app.run(1);
    EXPECT_NEAR(clock.nowMs(), 1000.0 / 45, 1e-9);
    // The rate changes during frame 2, so the wait after that same frame is already 1000 / 15:
    // 22.2 + 66.7 = 88.9 ms.
    app.run(1);
    EXPECT_NEAR(clock.nowMs(), 1000.0 / 45 + 1000.0 / 15, 1e-9);
    app.run(3);
    EXPECT_NEAR(clock.nowMs(), 1000.0 / 45 + 4 * 1000.0 / 15, 1e-9);
}

TEST_F(Loop, ScriptEventsArriveOnTheirFrameInFileOrder) {
    useScript("2 move 5 5\n2 press 5 5\n3 release 5 5\n");
    app.run(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"frame", "render1", "pointerMove", "pointerDown", "frame",
                                                   "render2", "pointerUp", "frame", "render3"}));
}

TEST_F(Loop, DeactivateCancelsAPressAndIsSentOnce) {
    bool clicked = false;
    stage->addEventListener(PointerEvent::CLICK, [&](Event&) { clicked = true; });
    // The first deactivate releases the press and is then reported; the second finds the stage
    // inactive and sends nothing. The real release on frame 3 still sends "pointerUp", but no
    // press is left to make a click.
    useScript("1 press 10 10\n2 deactivate\n2 deactivate\n3 release 10 10\n4 activate\n4 activate\n");
    app.run(4);
    const std::vector<std::string> inputs = inputsLogged();
    EXPECT_EQ(inputs, (std::vector<std::string>{"pointerDown", "pointerUp", "deactivate", "pointerUp", "activate"}));
    EXPECT_FALSE(clicked);
    EXPECT_FALSE(stage->pointerPressed());
}

TEST_F(Loop, ACancelledTouchIsAReleaseWithoutAClick) {
    bool clicked = false;
    stage->addEventListener(PointerEvent::CLICK, [&](Event&) { clicked = true; });
    // The cancel on frame 3 finds nothing pressed and sends nothing. The press and release on
    // frame 4 show that a cancelled touch does not stop the next click.
    useScript("1 press 10 10\n2 cancel\n3 cancel\n4 press 10 10\n4 release 10 10\n");
    app.run(3);
    const std::vector<std::string> inputs = inputsLogged();
    EXPECT_EQ(inputs, (std::vector<std::string>{"pointerDown", "pointerUp"}));
    EXPECT_FALSE(clicked);
    EXPECT_FALSE(stage->pointerPressed());
    app.run(1);
    EXPECT_TRUE(clicked);
}

TEST_F(Loop, BackKeyQuitsUnlessTheGamePreventsIt) {
    useScript("1 key back\n3 key back\n");
    ListenerId id = stage->addEventListener(KeyEvent::KEY_DOWN, [](Event& e) { e.preventDefault(); });
    app.run(2);
    EXPECT_FALSE(app.quitting());
    stage->removeListener(id);
    // run returns the number of frames it ran, here one of ten. Frame numbers go on across calls,
    // so the second key arrives on frame 3.
    EXPECT_EQ(app.run(10), 1u);
    EXPECT_TRUE(app.quitting());
    EXPECT_EQ(app.frame(), 3u);
}

TEST_F(Loop, QuitEndsTheLoopAfterTheCurrentFrame) {
    stage->addEventListener(DisplayEvents::FRAME, [this](Event&) {
        if (app.frame() == 4) app.quit();
    });
    // The quit comes in the middle of frame 4, which is still rendered and counted.
    EXPECT_EQ(app.run(100), 4u);
    EXPECT_EQ(log.lines.back(), "render4");
}

TEST_F(Loop, APressFocusesAnInputFieldAndEnterEndsTheEdit) {
    auto field = make<TextField>();
    field->setType(TextFieldType::input);
    stage->addChild(field);
    // The field is left at the origin, where the press hits it. Key 13 takes the focus away on
    // frame 3, so the text of frame 4 reaches no field.
    useScript("1 press 10 10\n1 release 10 10\n2 text 骑\n3 key 13\n4 text 士\n");
    app.run(4);
    EXPECT_EQ(field->text(), "骑");
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(Loop, TypedTextAndBackspaceReachTheFocusedField) {
    auto field = make<TextField>();
    field->setType(TextFieldType::input);
    stage->addChild(field);
    stage->setFocus(field.get());
    // Key 8 removes one whole character, though each of these takes three bytes in UTF-8: 骑士团
    // becomes 骑士 before 长 is added.
    useScript("1 text 骑士团\n2 key 8\n3 text 长\n");
    app.run(3);
    EXPECT_EQ(field->text(), "骑士长");
}
