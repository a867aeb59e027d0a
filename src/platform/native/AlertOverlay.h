#pragma once

#include <cstdint>

#include "platform/display/Sprite.h"
#include "platform/native/AlertDialog.h"

namespace vh {

// Draws the pending alert of an AlertDialog over the stage it stands on: a dim layer over
// the whole stage that takes every press meant for what lies below, and a panel with the
// title, the text and the two buttons (children "button0" and "button1"). A click on a
// button answers the alert; the next alert in the queue shows from the next frame on.
//
// Add it once to the stage: stage->addChild(make<AlertOverlay>()). Its own per-frame
// listener follows the dialog and keeps it the stage's topmost child; a frame in which
// nothing changed costs a comparison and allocates nothing. Game thread only; the dialog
// must outlive the overlay.
class AlertOverlay : public Sprite {
public:
    static constexpr double PANEL_WIDTH = 440;
    static constexpr double PANEL_HEIGHT = 230;
    static constexpr double BUTTON_WIDTH = 170;
    static constexpr double BUTTON_HEIGHT = 48;

    explicit AlertOverlay(AlertDialog& dialog = AlertDialog::instance());

    // Shows the pending alert, or nothing, and raises the overlay to the top of its parent.
    // Called by the per-frame listener; call it directly to show a new alert at once.
    void refresh();
    // Serial of the alert on display, 0 when none is.
    std::uint64_t shownSerial() const { return shown_; }

private:
    void onFrame(Event& e);
    void build(const AlertDialog::Alert& alert);
    void choose(int index);
    void onButton0(Event&) { choose(0); }
    void onButton1(Event&) { choose(1); }

    AlertDialog& dialog_;
    std::uint64_t shown_ = 0;
};

}  // namespace vh
