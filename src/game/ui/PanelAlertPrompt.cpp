/*
 * Asks a yes or no question. open() fills in the texts and stores the callback, a click on either
 * button reaches close() through the one listener on the dialog, and clicks elsewhere in it are
 * ignored.
 */
#include "game/ui/PanelAlertPrompt.h"

#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "PanelAlertPrompt";
}

PanelAlertPrompt::~PanelAlertPrompt() { dispose(); }

void PanelAlertPrompt::onSymbolBuilt() {
    titleTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "titleTF");
    promptTF_ = ScreenParts::find<vh::TextField>(*this, NAME, "promptTF");
    btnBack_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "btnBack");
    btnConfirm_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "btnConfirm");
    addEventListener(vh::PointerEvent::CLICK, this, &PanelAlertPrompt::onClick);
}

void PanelAlertPrompt::open(const std::string& title, const std::string& prompt, Answer callback) {
    if (!title.empty() && titleTF_) titleTF_->setText(title);
    if (!prompt.empty() && promptTF_) promptTF_->setText(prompt);
    callback_ = std::move(callback);
}

void PanelAlertPrompt::onClick(vh::Event& e) {
    if (ScreenParts::hit(e, btnBack_.get())) close(false);
    else if (ScreenParts::hit(e, btnConfirm_.get())) close(true);
}

void PanelAlertPrompt::close(bool answer) {
    // Detaching may release the last outside reference, and callback_ is still read after it.
    auto keep = self();
    dispose();
    ScreenParts::detach(*this);
    // Moved out and cleared before the call, so the answer cannot be given again from inside the
    // callback.
    Answer callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(answer);
}

void PanelAlertPrompt::dispose() { removeEventListener(vh::PointerEvent::CLICK, this, &PanelAlertPrompt::onClick); }

}  // namespace varnholt
