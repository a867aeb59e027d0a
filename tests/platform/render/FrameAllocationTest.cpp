/*
 * Runs a small scene through the application's frame loop and checks that, once warmed up, further
 * frames allocate nothing. The script, timer, hook and presenter put input, time and drawing into
 * the frames, and counters raised in their callbacks show that this work really took place.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "RenderFixture.h"
#include "platform/AllocationCounter.h"
#include "platform/app/Application.h"
#include "platform/app/InputScript.h"
#include "platform/app/Presenter.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

using namespace vh;
using namespace vh::test;

namespace {

// The headless screen's own present() draws nothing unless screenshots are set, so this presenter
// renders on every call and brings drawing under the allocation count.
struct DrawEveryFrame : Presenter {
    HeadlessScreen* screen;
    explicit DrawEveryFrame(HeadlessScreen* s) : screen(s) {}
    void present(Stage& stage, std::uint64_t) override { screen->render(stage); }
};

}  // namespace

using FrameAllocation = RenderFixture;

TEST_F(FrameAllocation, AWarmFrameAllocatesNothing) {
    Clock clock;
    clock.useVirtualTime(0);
    Application app(stage, clock);
    app.setHeadless(true);
    DrawEveryFrame presenter(screen.get());
    app.setPresenter(&presenter);
    int hookRuns = 0;
    app.addFrameHook(Application::HookPhase::notices, "count", [&] { ++hookRuns; });
    // The pointer moves over the objects every frame, with presses, releases and keys.
    std::string lines;
    for (int frame = 1; frame <= 60; ++frame) {
        lines += std::to_string(frame) + " move " + std::to_string(20 + frame * 11 % 700) + " 110\n";
        // Press and release both land on the second rectangle, which spans x 35 to 65, so frames 3
        // and 5 give a click.
        if (frame % 10 == 3) lines += std::to_string(frame) + " press 40 110\n";
        if (frame % 10 == 5) lines += std::to_string(frame) + " release 40 110\n";
        if (frame % 10 == 7) lines += std::to_string(frame) + " key 13\n";
    }
    std::istringstream in(lines);
    std::ostringstream errors;
    InputScript script = InputScript::parse(in, "moves", errors);
    ASSERT_EQ(errors.str(), "");
    app.setEventSource(&script);

    auto layer = make<Sprite>();
    for (int i = 0; i < 20; ++i) {
        auto s = rect(0, 0, 30, 30, 0x204060 + i * 0x050505);
        s->setX(i * 35);
        s->setY(100);
        s->setColorTransform(ColorTransform(1, 1, 1, 1, 0, i % 2 ? 40 : 0, 0));
        layer->addChild(s);
    }
    auto text = make<TextField>();
    text->setText("骑士");
    layer->addChild(text);
    layer->addChild(make<Bitmap>(std::make_shared<PixelBuffer>(16, 16, true, 0xFF00FF00)));
    stage->addChild(layer);
    int pointerEvents = 0;
    layer->addEventListener(PointerEvent::POINTER_MOVE, [&](Event&) { ++pointerEvents; });
    layer->addEventListener(PointerEvent::CLICK, [&](Event&) { ++pointerEvents; });
    Timer timer(50, 0, clock);
    int ticks = 0;
    timer.addEventListener(Timer::TIMER, [&](Event&) { ++ticks; });
    timer.start();

    // Moving objects: new positions each frame, the same drawings.
    auto moveAll = [&](int frame) {
        // Heights stay within 100 to 106, so the pointer at y 110 remains inside the 30-pixel
        // rectangles. The measured loop repeats the warm-up's positions.
        for (const auto& child : layer->children()) child->setY(100 + frame % 7);
    };
    for (int i = 0; i < 20; ++i) {
        moveAll(i);
        app.run(2);
    }
    // Opened only after the warm-up, so first-time work is not counted; 40 warm-up frames and 20
    // measured ones match the 60 scripted.
    AllocationScope scope;
    for (int i = 0; i < 20; ++i) {
        moveAll(i);
        app.run(1);
    }
    EXPECT_EQ(scope.count(), 0);
    EXPECT_GT(ticks, 5);
    // More than 40 means the hook also ran in the measured loop, as the warm-up has only 40
    // frames.
    EXPECT_GT(hookRuns, 40);
    EXPECT_GT(pointerEvents, 20);
}
