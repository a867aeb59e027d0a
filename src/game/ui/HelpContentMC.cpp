/*
 * Walks the help clip through its labelled steps. One click listener on the overlay serves all
 * three buttons: onClick() finds the one that was hit, goToStep() moves the playhead, and
 * showButtonsOfStep() fits the buttons to the step reached. close() ends the listener and leaves
 * the display before it resumes the run and reports back.
 */
#include "game/ui/HelpContentMC.h"

#include <algorithm>
#include <string>

#include "game/Global.h"
#include "game/gameplay/controllable/MainChar.h"
#include "game/management/FPI.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "HelpContentMC";
}

HelpContentMC::~HelpContentMC() { dispose(); }

void HelpContentMC::onSymbolBuilt() {
    preStepBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "preStepBtn");
    nxtStepBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "nxtStepBtn");
    closeBtn_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "closeBtn");
    if (closeBtn_) closeBtn_->setVisible(false);
    if (preStepBtn_) preStepBtn_->setVisible(false);
    addEventListener(vh::PointerEvent::CLICK, this, &HelpContentMC::onClick);
}

void HelpContentMC::onClick(vh::Event& e) {
    // Detaching in close() may release the last outside reference, and close() goes on using the
    // overlay after it.
    auto keep = self();
    if (ScreenParts::hit(e, preStepBtn_.get())) {
        goToStep(step_ - 1);
    } else if (ScreenParts::hit(e, nxtStepBtn_.get())) {
        goToStep(step_ + 1);
    } else if (ScreenParts::hit(e, closeBtn_.get())) {
        close();
        return;
    }
    showButtonsOfStep();
}

void HelpContentMC::goToStep(int step) {
    // Kept within 1 to 3: a next on step 3 gives 4, which is cut back to 3 and plays step3 again.
    step_ = std::clamp(step, 1, STEPS);
    playFrom("step" + std::to_string(step_));
}

void HelpContentMC::showButtonsOfStep() {
    auto show = [](const vh::Ref<vh::DisplayObject>& b, bool v) {
        if (b) b->setVisible(v);
    };
    if (step_ == 1) {
        show(preStepBtn_, false);
    } else if (step_ == 2) {
        show(preStepBtn_, true);
        show(nxtStepBtn_, true);
        show(closeBtn_, false);
    } else {
        // Step 3 is reached only through step 2, which has already shown the previous button.
        show(nxtStepBtn_, false);
        show(closeBtn_, true);
    }
}

void HelpContentMC::close() {
    dispose();
    ScreenParts::detach(*this);
    // In a run (the shell paused it for the help) the record is saved and the run resumes.
    if (MainChar::instance) {
        if (Global::gameStats) Global::gameStats->save();
        if (Global::fpi) Global::fpi->resumeGame0(this);
    }
    // Taken out of the member before the call, so the action cannot run a second time.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
}

void HelpContentMC::dispose() { removeEventListener(vh::PointerEvent::CLICK, this, &HelpContentMC::onClick); }

}  // namespace varnholt
