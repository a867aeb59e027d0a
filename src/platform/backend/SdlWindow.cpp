/*
 * Opens a window with an SDL renderer, turns SDL's event queue into InputEvents for the
 * application, and shows the stage in the window. poll() drains the queue once per call and posts
 * the events in the order they arrived, with pointer positions converted to stage units. present()
 * draws the stage, lets a due screenshot read the result, and then shows it. Between polls the
 * object remembers which finger is acting as the pointer and whether the output size has changed.
 * Construction can fail part way, so ok() must be checked before use.
 */
#include "platform/backend/SdlWindow.h"

#include <cstdio>

#include "platform/app/Application.h"
#include "platform/backend/Screenshot.h"
#include "platform/backend/SdlRenderer.h"
#include "platform/display/Keyboard.h"
#include "platform/display/Stage.h"

namespace vh {

namespace {
constexpr double STAGE_W = Stage::STAGE_WIDTH, STAGE_H = Stage::STAGE_HEIGHT;
}

SdlWindow::SdlWindow(const std::string& title, int width, int height, const FontLibrary* fonts,
                     DisplayRenderer::Options options)
    : tree_(options) {
    // Touches arrive as touches; SDL's copies of them as mouse events would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With high-DPI allowed, the output can have more pixels than the window has units. So
    // updateScreenSize() asks for the renderer's output size, while toStage() divides by the
    // window size, the unit mouse events come in.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    // The software renderer is tried only when no accelerated one can be made. If both fail,
    // renderer_ stays null, which is what ok() reports.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        std::fprintf(stderr, "window: %dx%d, renderer %s\n", width, height, info.name);
    sdl_ = std::make_unique<SdlRenderer>(renderer_, fonts);
    SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
    // The order matters: sdl_ works through renderer_, and renderer_ draws into window_, so each
    // goes before what it depends on. The null checks cover a constructor that returned early.
    sdl_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// A zero size is not passed on, so the stage keeps its last size. The flag starts out true, so the
// first poll() reports the size without waiting for a resize event.
void SdlWindow::updateScreenSize(Stage& stage) {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w > 0 && h > 0) stage.setScreenSize(w, h);
    sizeChanged_ = false;
}

// Scales x and y separately, matching the stretched drawing: in a window 1600 units wide, wx = 400
// gives 400 * 800 / 1600 = 200. Returns false, leaving sx and sy untouched, when the window has no
// area to divide by.
bool SdlWindow::toStage(double wx, double wy, double& sx, double& sy) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    sx = wx * STAGE_W / w;
    sy = wy * STAGE_H / h;
    return true;
}

// Returns 0 for a key without a code, which poll() takes as nothing to post. Letters become their
// capital's code whatever the shift state: SDLK_s (115) gives 115 - 97 + 65 = 83, 'S'. Digits
// already equal their character codes.
int SdlWindow::keyCode(const SDL_Keysym& key) {
    if (key.scancode == SDL_SCANCODE_AC_BACK || key.sym == SDLK_ESCAPE) return static_cast<int>(Keyboard::BACK);
    const SDL_Keycode k = key.sym;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<int>(k - SDLK_a + 'A');
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<int>(k);
    switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return static_cast<int>(Keyboard::ENTER);
    case SDLK_SPACE:
        return static_cast<int>(Keyboard::SPACE);
    case SDLK_BACKSPACE:
        return static_cast<int>(Keyboard::BACKSPACE);
    case SDLK_LEFT:
        return static_cast<int>(Keyboard::LEFT);
    case SDLK_UP:
        return static_cast<int>(Keyboard::UP);
    case SDLK_RIGHT:
        return static_cast<int>(Keyboard::RIGHT);
    case SDLK_DOWN:
        return static_cast<int>(Keyboard::DOWN);
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return static_cast<int>(Keyboard::MENU);
    default:
        return 0;
    }
}

void SdlWindow::poll(Application& app, std::uint64_t) {
    using K = InputEvent::Kind;
    // One event object serves the whole drain, so a field that a kind does not set keeps its value
    // from an earlier event. Only the fields belonging to the kind have meaning.
    InputEvent e;
    SDL_Event ev;
    auto pointer = [&](K kind, double wx, double wy) {
        e.kind = kind;
        if (toStage(wx, wy, e.x, e.y)) app.post(e);
    };
    auto notice = [&](K kind) {
        e.kind = kind;
        app.post(e);
    };
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            notice(K::quit);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches are also filtered here, so a touch is not
            // posted twice even if the hint has no effect.
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                pointer(K::press, ev.button.x, ev.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                pointer(K::release, ev.button.x, ev.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID) pointer(K::move, ev.motion.x, ev.motion.y);
            break;
        case SDL_FINGERDOWN:
            // One pointer, as on the device: the first finger down until it lifts.
            if (fingerDown_) break;
            // The finger's id is kept across polls, so a second finger can neither move nor
            // release the pointer. Touch positions arrive as fractions of the window, so they need
            // no window size: 0.5 gives x = 400.
            fingerDown_ = true;
            finger_ = ev.tfinger.fingerId;
            e.kind = K::press;
            e.x = ev.tfinger.x * STAGE_W;
            e.y = ev.tfinger.y * STAGE_H;
            app.post(e);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!fingerDown_ || ev.tfinger.fingerId != finger_) break;
            e.kind = ev.type == SDL_FINGERUP ? K::release : K::move;
            e.x = ev.tfinger.x * STAGE_W;
            e.y = ev.tfinger.y * STAGE_H;
            if (ev.type == SDL_FINGERUP) fingerDown_ = false;
            app.post(e);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (int code = keyCode(ev.key.keysym)) {
                // A held back key counts as one press. Repeats of the other keys are passed on.
                if (ev.type == SDL_KEYDOWN && ev.key.repeat && code == static_cast<int>(Keyboard::BACK)) break;
                e.kind = ev.type == SDL_KEYDOWN ? K::keyDown : K::keyUp;
                e.code = code;
                app.post(e);
            }
            break;
        case SDL_TEXTINPUT:
            e.kind = K::text;
            e.text = ev.text.text;
            app.post(e);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            notice(K::deactivate);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            notice(K::activate);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                // The finger is forgotten without a release being posted, and its later motion and
                // lift are ignored until a new touch begins. Minimising may also take the focus,
                // so deactivate can be posted twice in a row.
                if (fingerDown_) fingerDown_ = false;
                notice(K::deactivate);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                notice(K::activate);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                sizeChanged_ = true;
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    // Done after the drain, so a burst of size events during a drag updates the stage once.
    if (sizeChanged_) updateScreenSize(app.stage());
}

void SdlWindow::setScreenshots(int every, std::string outDir) { screenshots_.start(every, std::move(outDir)); }

void SdlWindow::flushScreenshots() { screenshots_.flush(); }

void SdlWindow::present(Stage& stage, std::uint64_t frame) {
    if (!ok()) return;
    sdl_->renderStage(stage, tree_, background_);
    // Read back before presenting: afterwards the back buffer's content is undefined.
    screenshots_.saveIfDue(renderer_, frame);
    SDL_RenderPresent(renderer_);
}

}  // namespace vh
