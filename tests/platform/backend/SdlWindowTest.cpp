/*
 * Drives a window on SDL's dummy driver and checks what the application and stage make of system
 * input. Each test pushes raw SDL events into SDL's queue, and app.runFrame takes them in through
 * the window, which serves the app as event source and presenter. Listeners on the stage write
 * what arrives into log, so comparing it whole also catches extra events and a wrong order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/backend/SdlContext.h"
#include "platform/backend/SdlWindow.h"
#include "platform/core/Clock.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

using namespace vh;

namespace {

// A window of SDL's dummy video driver, twice the stage's size across and three times down;
// SDL events are pushed as the system would send them and one frame is run.
struct Window : ::testing::Test {
    // Since the two factors differ, swapped axes would show: window point (400, 720) is stage
    // point (200, 240).
    static constexpr int W = 1600, H = 1440;

    // SDL reads the variable when its video part starts, so it must be set before the context is
    // made.
    static SdlContext* startVideo() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        return new SdlContext(false, "");
    }

    std::unique_ptr<SdlContext> sdl{startVideo()};
    std::unique_ptr<SdlWindow> window;
    Clock clock;
    Ref<Stage> stage = make<Stage>();
    Application app{stage, clock};
    std::vector<std::string> log;

    Window() {
        clock.useVirtualTime(0);
        app.setHeadless(true);
        // A fatal assertion cannot be used in a constructor. A failed start leaves window null
        // here, and SetUp reports it before window is touched.
        if (!sdl->ok()) return;
        window = std::make_unique<SdlWindow>("test", W, H, sdl->fonts().get(), DisplayRenderer::Options{});
        app.setEventSource(window.get());
        app.setPresenter(window.get());
        for (const std::string* type : {&PointerEvent::POINTER_DOWN, &PointerEvent::POINTER_UP, &PointerEvent::POINTER_MOVE})
            stage->addEventListener(*type, [this](Event& e) {
                auto& m = static_cast<PointerEvent&>(e);
                // The casts cut off fractions: window y 100 is 33.33 on the stage and is logged as
                // 33.
                log.push_back(m.type() + " " + std::to_string(int(m.stageX)) + "," + std::to_string(int(m.stageY)));
            });
        stage->addEventListener(PointerEvent::CLICK, [this](Event&) { log.push_back("click"); });
        stage->addEventListener(DisplayEvents::ACTIVATE, [this](Event&) { log.push_back("activate"); });
        stage->addEventListener(DisplayEvents::DEACTIVATE, [this](Event&) { log.push_back("deactivate"); });
    }
    void SetUp() override {
        ASSERT_TRUE(sdl->ok()) << sdl->error();
        ASSERT_TRUE(window->ok()) << window->error();
        // Opening a window can queue events of its own, which would otherwise mix with those the
        // test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The app was handed this window as a plain pointer, so no frame may run after this. The
        // SDL context is still alive here.
        window.reset();
        if (stage->numChildren() > 0) stage->removeChildren();
    }

    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives touch positions as fractions of the window, so (0.25, 0.5) is stage point (200,
    // 240) whatever the window's size.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    static void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
};

}  // namespace

TEST_F(Window, PointerPositionsAreStretchedBackToTheStage) {
    mouse(SDL_MOUSEMOTION, 400, 720);
    mouse(SDL_MOUSEBUTTONDOWN, 800, 720);
    // Released 2 pixels right and 3 down, one stage unit each way, and the pair still counts as a
    // click.
    mouse(SDL_MOUSEBUTTONUP, 802, 723);
    app.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"pointerMove 200,240", "pointerDown 400,240", "pointerUp 401,241", "click"}));
    // The size the stage is shown at.
    EXPECT_EQ(stage->screenWidth(), W);
    EXPECT_EQ(stage->screenHeight(), H);
}

TEST_F(Window, TheFirstFingerIsThePointerUntilItLifts) {
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    // Finger 7 is still down, so neither the press nor the movement of finger 8 reaches the log.
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    app.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"pointerDown 200,240", "pointerMove 400,240", "pointerUp 400,240",
                                             "click"}));
}

TEST_F(Window, LosingTheFocusOrMinimisingEndsAPressAndDeactivatesOnce) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // Losing the focus releases the press where it was, without a click, and then deactivates.
    // Minimising after that adds nothing to the log.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The real release still arrives as a pointerUp, but no press is left to pair with it, so
    // there is no click.
    mouse(SDL_MOUSEBUTTONUP, 100, 100);
    app.runFrame();
    EXPECT_FALSE(app.active());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    app.runFrame();
    EXPECT_TRUE(app.active());
    EXPECT_EQ(log, (std::vector<std::string>{"pointerDown 50,33", "pointerUp 50,33", "deactivate", "pointerUp 50,33",
                                             "activate"}));
}

TEST_F(Window, EscapeIsTheBackKeyAndQuitsUnlessPrevented) {
    std::vector<unsigned> codes;
    ListenerId id = stage->addEventListener(KeyEvent::KEY_DOWN, [&](Event& e) {
        codes.push_back(static_cast<KeyEvent&>(e).keyCode);
        e.preventDefault();
    });
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_RETURN);
    // SDL's code for this key is the lower case 'a', while the key event carries 'A'.
    key(SDL_KEYDOWN, SDLK_a);
    app.runFrame();
    EXPECT_EQ(codes, (std::vector<unsigned>{Keyboard::BACK, Keyboard::ENTER, 'A'}));
    EXPECT_FALSE(app.quitting());
    // With the listener gone nothing prevents the default, so the same key now quits.
    stage->removeListener(id);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    app.runFrame();
    EXPECT_TRUE(app.quitting());
}

TEST_F(Window, TypedTextGoesToTheFocusedFieldAndClosingQuits) {
    auto field = make<TextField>();
    field->setType(TextFieldType::input);
    field->setMaxChars(3);
    stage->addChild(field);
    stage->setFocus(field.get());
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Four characters of three UTF-8 bytes take 13 bytes with the terminator, within SDL's 32-byte
    // text array. The field's limit of 3 counts characters, not bytes, so the first three stay.
    std::strcpy(e.text.text, "骑士团长");
    SDL_PushEvent(&e);
    app.runFrame();
    EXPECT_EQ(field->text(), "骑士团");
    EXPECT_FALSE(app.quitting());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    app.runFrame();
    EXPECT_TRUE(app.quitting());
}
