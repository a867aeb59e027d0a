/*
 * Turns the stage's pointer events into two callbacks and a drag distance for one shared input
 * state. setStage chooses the stage and enablePlayer subscribes to it; a press then stores the
 * pointer's x, offsetX measures from it and a release clears it. The stage is a plain pointer
 * paired with its lifeline, so each use goes through liveStage.
 */
#include "game/platformerBasics/PlayerInterface.h"

#include <cmath>
#include <limits>

#include "platform/display/DisplayEvents.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"

namespace varnholt {

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

struct InputState {
    vh::Stage* stage = nullptr;
    std::weak_ptr<const void> stageLife;
    vh::ListenerId press = 0;
    vh::ListenerId release = 0;
    vh::ListenerId background = 0;
    // Not a number means that no press is held.
    double previousX = NOT_A_NUMBER;
};

InputState& state() {
    static InputState s;
    return s;
}

vh::Stage* liveStage() {
    InputState& s = state();
    if (!s.stage || s.stageLife.expired()) return nullptr;
    return s.stage;
}

}  // namespace

bool PlayerInterface::isActive = false;
std::function<void()> PlayerInterface::onMouseDownCB;
std::function<void()> PlayerInterface::onMouseUpCB;

void PlayerInterface::setStage(vh::Stage* stage) {
    InputState& s = state();
    // A new stage at the old address has a different lifeline, so it still gets fresh
    // subscriptions.
    if (stage == s.stage && !s.stageLife.expired()) return;
    const bool wasActive = isActive;
    disablePlayer();
    s.stage = stage;
    s.stageLife = stage ? stage->lifeline() : std::weak_ptr<const void>();
    if (wasActive && stage) enablePlayer();
}

vh::Stage* PlayerInterface::stage() { return liveStage(); }

void PlayerInterface::enablePlayer() {
    isActive = true;
    InputState& s = state();
    vh::Stage* stage = liveStage();
    // A non-zero press id marks the subscriptions as present; unsubscribe resets it.
    if (!stage || s.press != 0) return;
    s.press = stage->addEventListener(vh::PointerEvent::POINTER_DOWN, &onPress);
    s.release = stage->addEventListener(vh::PointerEvent::POINTER_UP, &onRelease);
    s.background = stage->addEventListener(vh::DisplayEvents::DEACTIVATE, &onRelease);
}

void PlayerInterface::disablePlayer() {
    // Cleared first, so the onRelease call below forgets the press without reaching the callback.
    isActive = false;
    unsubscribe();
    vh::Event none(vh::PointerEvent::POINTER_UP);
    onRelease(none);
}

void PlayerInterface::destroy() { disablePlayer(); }

void PlayerInterface::unsubscribe() {
    InputState& s = state();
    if (vh::Stage* stage = liveStage()) {
        stage->removeListener(s.press);
        stage->removeListener(s.release);
        stage->removeListener(s.background);
    }
    s.press = s.release = s.background = 0;
}

double PlayerInterface::offsetX() {
    InputState& s = state();
    vh::Stage* stage = liveStage();
    if (!isActive || !stage || std::isnan(s.previousX)) return NOT_A_NUMBER;
    const double now = stage->pointerX();
    const double offset = now - s.previousX;
    // After a press at 100, reading at 130 gives 30 and then reading at 125 gives -5.
    s.previousX = now;
    return offset;
}

void PlayerInterface::onPress(vh::Event& e) {
    if (!isActive) return;
    auto* mouse = dynamic_cast<vh::PointerEvent*>(&e);
    vh::Stage* stage = liveStage();
    state().previousX = mouse ? mouse->stageX : (stage ? stage->pointerX() : NOT_A_NUMBER);
    if (onMouseDownCB) {
        // Calls a copy, because the callback may replace or clear onMouseDownCB while it is
        // running.
        auto cb = onMouseDownCB;
        cb();
    }
}

void PlayerInterface::onRelease(vh::Event&) {
    state().previousX = NOT_A_NUMBER;
    if (isActive && onMouseUpCB) {
        auto cb = onMouseUpCB;
        cb();
    }
}

}  // namespace varnholt
