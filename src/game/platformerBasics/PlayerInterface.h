#pragma once

#include <functional>

#include "platform/core/EventDispatcher.h"

namespace vh {
class Stage;
}

namespace varnholt {

// The touch input of a run, class-wide: a press and a release anywhere on the stage, and the
// horizontal drag since the press. The run switches it on and off; the launch meter takes the
// press, the knight the release and the drag.
//
// The stage is given once by the application shell (setStage). A release that never comes
// because the touch was cancelled or the application lost focus counts as a release: the
// stage's cancel sends a release, and the application going to the background is handled as
// one.
//
// Callbacks are plain references: an owner that ends clears the callback it set. They may
// switch input on or off, or replace themselves; they run on the game thread.
class PlayerInterface {
public:
    PlayerInterface() = delete;

    static bool isActive;
    static std::function<void()> onMouseDownCB;
    static std::function<void()> onMouseUpCB;

    // The stage whose pointer is read; null detaches input from any stage (and switches it
    // off). Not owned: the stage must outlive the input, or be detached first.
    static void setStage(vh::Stage* stage);
    static vh::Stage* stage();

    // Subscribes to the stage's press and release; a second call subscribes nothing more.
    static void enablePlayer();
    // Unsubscribes, then handles a release without calling any callback: a held press is
    // forgotten.
    static void disablePlayer();
    static void destroy();

    // Consuming: the pointer's stage x minus the x at the press or at the previous read, after
    // which the current x is remembered. Not a number while no press is held or input is off.
    static double offsetX();

private:
    static void onPress(vh::Event& e);
    static void onRelease(vh::Event& e);
    static void unsubscribe();
};

}  // namespace varnholt
