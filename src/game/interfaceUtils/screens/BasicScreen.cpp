/*
 * Switches a page in and out by playing labelled timeline sections or by plain visibility;
 * onSymbolBuilt picks the way from the drawing's labels, and a timeline-driven hide is finished
 * only when the last frame runs makeInvisible.
 */
#include "game/interfaceUtils/screens/BasicScreen.h"

namespace varnholt {

namespace {
constexpr const char* SHOW = "show";
constexpr const char* HIDE = "hide";
}  // namespace

BasicScreen::BasicScreen() {
    setX(0);
    setY(0);
    setVisible(false);
}

void BasicScreen::onSymbolBuilt() {
    timelineDriven_ = frameOfLabel(SHOW) > 0;
    if (timelineDriven_) {
        setFrameScript(totalFrames(), [this] { makeInvisible(); });
    }
    stop();
    theSymb = getChild<vh::TimelineClip>("symb");
}

void BasicScreen::show(bool force) {
    if (shown && !force) return;
    Page::show(force);
    // makeInvisible leaves the screen parked at (10000, 10000), so showing it has to bring it back
    // to the origin first.
    setX(0);
    setY(0);
    setVisible(true);
    if (timelineDriven_) playFrom(SHOW);
}

void BasicScreen::hide() {
    if (!shown) return;
    Page::hide();
    if (timelineDriven_) playFrom(HIDE);
    else setVisible(false);
}

void BasicScreen::makeInvisible() {
    setVisible(false);
    shown = false;
    stop();
    setX(PARK_POSITION);
    setY(PARK_POSITION);
}

std::optional<ItemField> BasicScreen::publicField(std::string_view name) const {
    if (name == "timelineDriven") return timelineDriven_;
    if (name == "theSymb") return vh::Ref<vh::DisplayObject>(theSymb);
    return Page::publicField(name);
}

}  // namespace varnholt
