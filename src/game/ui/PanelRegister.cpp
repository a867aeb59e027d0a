/*
 * Turns the typed text into a player name. onConfirm() passes the field's text to acceptedName(),
 * and a refused text changes nothing, so the player can type on. An accepted name is stored first,
 * then the pop-up leaves, so the record already holds the name when registerUserName() runs.
 */
#include "game/ui/PanelRegister.h"

#include "game/Global.h"
#include "game/Varnholt.h"
#include "game/ui/ScreenParts.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFieldType.h"
#include "platform/display/Utf8.h"

namespace varnholt {

namespace {
constexpr const char* NAME = "PanelRegister";

// U+3000 and U+00A0 are the ideographic and the no-break space. Tab and line breaks are control
// characters too, so they are trimmed at the ends but refuse the name when they stand inside it.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u3000' || c == U'\u00a0'; }
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xfffd; }
}  // namespace

PanelRegister::~PanelRegister() { dispose(); }

void PanelRegister::onSymbolBuilt() {
    userNameTI_ = ScreenParts::find<vh::TextField>(*this, NAME, "userNameTI");
    btnConfirm_ = ScreenParts::find<vh::DisplayObject>(*this, NAME, "btnConfirm");
    if (userNameTI_) {
        userNameTI_->setType(vh::TextFieldType::input);
        userNameTI_->setMaxChars(MAX_CHARS);
    }
    if (btnConfirm_) btnConfirm_->addEventListener(vh::PointerEvent::CLICK, this, &PanelRegister::onConfirm);
    // Typing goes to the name field as soon as the pop-up is on the stage.
    addEventListener(vh::DisplayEvents::ON_STAGE, [this](vh::Event&) {
        if (stage() && userNameTI_) stage()->setFocus(userNameTI_.get());
    });
}

std::optional<std::string> PanelRegister::acceptedName(std::string_view typed) {
    // Decode once; a malformed byte decodes as U+FFFD and is refused with the controls.
    std::u32string points;
    // The loop has no step of its own: next() moves i forward.
    for (std::size_t i = 0; i < typed.size();) points.push_back(vh::utf8::next(typed, i));
    std::size_t begin = 0, end = points.size();
    while (begin < end && isSpace(points[begin])) ++begin;
    while (end > begin && isSpace(points[end - 1])) --end;
    if (begin == end) return std::nullopt;
    // The limit counts code points after the first trim. The cut can end on a space, hence the
    // second trim: "Katharina Lee" is cut to "Katharina " and stored as "Katharina".
    end = std::min(end, begin + MAX_CHARS);
    while (end > begin && isSpace(points[end - 1])) --end;
    std::string name;
    for (std::size_t i = begin; i < end; ++i) {
        if (isControl(points[i])) return std::nullopt;
        vh::utf8::append(name, points[i]);
    }
    return name;
}

void PanelRegister::onConfirm(vh::Event&) {
    if (!userNameTI_ || !Global::gameStats) return;
    auto name = acceptedName(userNameTI_->text());
    if (!name) return;
    Global::gameStats->userName = *name;
    // Detaching may release the last outside reference while this handler still runs.
    auto keep = self();
    dispose();
    ScreenParts::detach(*this);
    if (auto* shell = Varnholt::instance()) shell->registerUserName();
}

void PanelRegister::dispose() {
    if (btnConfirm_) btnConfirm_->removeEventListener(vh::PointerEvent::CLICK, this, &PanelRegister::onConfirm);
}

}  // namespace varnholt
